// What the fill-pattern, line-pattern and gradient pickers share: a drop-down list of pictures
// with optional captions whose selected entry is the value. Entries count from position 1.
#pragma once
#include "foundation/clsEventQueue.h"
#include "platform/uiwidgets/AccessKeys.h"

#include <QImage>
#include <QWidget>
#include <memory>

namespace Ui {
class ucPatternPicker;
}
class QComboBox;

class ucPatternPicker : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        const char *caption;
        QImage picture;
    };
    ~ucPatternPicker() override;

    QString lbwAccessKeys() const { return m_accessKeys.keys(); }
    void setLbwAccessKeys(const QString &keys) { m_accessKeys.setKeys(keys); }
    QList<QWidget *> getControls() const;
    QComboBox *list() const;

protected:
    ucPatternPicker(QWidget *parent, const QString &listName, const QString &toolTip,
                    std::vector<Entry> entries, int minimumWidth);
    virtual int codeToPosition(int code) const { return code + 1; }
    virtual int positionToCode(int position) const { return position - 1; }
    virtual int defaultCode() const = 0;
    // The line picker answers its default at once when nothing is selected.
    virtual bool returnsDefaultAtOnce() const { return false; }
    virtual void raisePicked(int code) = 0;

    void setValue(int code);
    int getValue();
    bool showText() const { return m_showText; }
    void setShowText(bool show);
    void buildList();
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<Ui::ucPatternPicker> ui;
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
    std::vector<Entry> m_entries;
    // Alt with one of the keys moves the focus to the control's working part (its focus proxy).
    AccessKeys m_accessKeys{this, this};
    bool m_showText = false;
};
