// The definition of a value typed or picked at print time: the field identifier under which it
// is asked for and how often it is asked again ("Ask Every" n "Label(s)"). The panel writes into
// the settings object its host hands it; before its host accepts, proceedWithData warns of an
// empty identifier and lets the user go on or go back.
#pragma once
#include "foundation/clsEventQueue.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class clsPromptedData;
class QLabel;
class QLineEdit;
class ucHyperlink;
class ucSpinText;

class ucPromptedData : public QWidget {
    Q_OBJECT
public:
    explicit ucPromptedData(QWidget *parent = nullptr);
    ~ucPromptedData() override;

    bool isPanelEnabled() const { return m_enabled; }
    // The panel's own state; the identifier box and the spin box follow it.
    void setEnabled(bool enabled);
    // Keeps the object (not a copy) and shows it; getPromptedData writes the controls into it.
    void setPromptedData(clsPromptedData *settings);
    clsPromptedData *getPromptedData();
    // True when an identifier is given, or the user chooses to go on without one.
    bool proceedWithData();
    // Kept for the host; the panel makes no use of it.
    void setDataFormat(int32_t code) { m_dataFormat = code; }
    int32_t getDataFormat() const { return m_dataFormat; }
    QList<QWidget *> getControls();

    // The check line (ending in CR LF) for the identifier shown; empty when it passes.
    QString checkValues() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void writeValuesToUI(const clsPromptedData &settings);
    void readValuesFromUI(clsPromptedData &settings) const;

    std::unique_ptr<clsPromptedData> m_own;
    clsPromptedData *m_settings = nullptr;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    int32_t m_dataFormat = 0;
    bool m_enabled = true;

    QLabel *lblNote, *lblFieldName, *lblPromptFrequency, *lblPromptFrequencyLabel;
    QLineEdit *txtFieldName;
    ucSpinText *ucSpinText_PromptFrequency;
    ucHyperlink *ucHyperlink1;
};
