// The editor of a text object's formatted text: font name and size pickers, a row of style,
// alignment, symbol and tab tools and a colour box above a rich-text box. The host loads the
// text's RTF with initializeValues, reads it back with getTextRTF, and hears textChanged with the
// plain text after every change it did not make itself. With the tagged-fields flag, database
// field and special-character tags move, select and delete as one unit.
#pragma once
#include "RichTextEdit.h"
#include "foundation/clsEventQueue.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class ucRTF;
}
class QToolButton;
class QAction;

class ucRTF : public QWidget {
    Q_OBJECT
public:
    explicit ucRTF(QWidget *parent = nullptr);
    ~ucRTF() override;

    void initializeValues(const QString &text_rtf_, bool is_editable_, bool contains_db_tags_);
    // The text in place of the selection, the caret after it, nothing selected.
    void insertText(const QString &text_);
    QString getTextRTF();
    bool isBlank() const;
    // Font name, size and colour shown become the defaults of the next panel.
    void savePreferences();
    QList<QWidget *> getControls();

    // The Insert Symbol dialog's launcher (run on Ctrl+S and the "SYMBOL" tool): it shows the
    // dialog and, when a character was chosen, calls insertSymbol.
    using SymbolLauncher = std::function<void(ucRTF &panel)>;
    static void setSymbolLauncher(SymbolLauncher launcher);
    // The character in place of the selection in its own font; typing goes on in the font the
    // selection had (in the symbol's font when the selection mixed fonts). An empty character
    // changes nothing.
    void insertSymbol(const QString &fontName, const QString &character);

    // The parts, for the launcher and tests.
    RichTextEdit *box() const;
    QToolButton *toolButton(const QString &key) const;
    // A style or alignment tool shown mixed.
    bool isMixed(const QString &key) const;
    int32_t shownColor() const { return m_color; }

signals:
    void textChanged(const QString &text_str_);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rtfFont_SelChange();
    void rtfFont_Change();
    bool rtfFont_KeyDown(QKeyEvent *event);
    // The Ctrl shortcut of a letter; false when the letter has none.
    bool runShortcut(int key);
    void picColor_Click();
    void setShownColor(int32_t color);
    void setMixed(const QString &key, bool mixed);
    void selectAndRefresh(int start, int length);

    std::unique_ptr<Ui::ucRTF> ui;
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
    bool m_editable = true;
    bool m_taggedFields = false;
    int32_t m_color = 0;
};
