// Where a database-driven value comes from: one field of the document's linked table picked from
// a list, or a text that combines typed words with "<<field>>" tags (and, where the host allows
// it, "[[mnemonic]]" special characters). The host hands in the document, the kind of fields
// (0: text fields; anything else: the fields that can hold a picture) and the tagged text it
// stores, and reads the tagged text back with getDBText. The panel sets no data source code and
// knows nothing of the edited object.
//
// A single-field choice without any field gives no text: an empty tag would name a field "".
#pragma once
#include "RichTextEdit.h"
#include "foundation/clsEventQueue.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class clsDBSettings;
class clsDocument;
class QAbstractButton;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class ucSelectDBField : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledPanel)
    Q_PROPERTY(bool lbwShowOptions READ lbwShowOptions WRITE setLbwShowOptions)
    Q_PROPERTY(bool lbwIsSCAllowed READ lbwIsSCAllowed WRITE setLbwIsSCAllowed)
    Q_PROPERTY(int lbwFieldSource READ lbwFieldSource WRITE setLbwFieldSource)
    Q_PROPERTY(QString lbwSFDataCaption READ lbwSFDataCaption WRITE setLbwSFDataCaption)
    Q_PROPERTY(QString lbwMFDataCaption READ lbwMFDataCaption WRITE setLbwMFDataCaption)
public:
    explicit ucSelectDBField(QWidget *parent = nullptr);
    ~ucSelectDBField() override;

    bool Enabled() const { return m_enabled; }
    void setEnabledPanel(bool enabled);
    bool lbwShowOptions() const { return m_showOptions; }
    void setLbwShowOptions(bool show);
    bool lbwIsSCAllowed() const { return m_scAllowed; }
    void setLbwIsSCAllowed(bool allowed);
    // 0 single field, 1 combined text; other values are refused.
    int lbwFieldSource() const;
    void setLbwFieldSource(int source);
    QString lbwSFDataCaption() const { return m_sfCaption; }
    void setLbwSFDataCaption(const QString &caption);
    QString lbwMFDataCaption() const { return m_mfCaption; }
    void setLbwMFDataCaption(const QString &caption);

    // Keeps the document (a new empty one, handed back, when none is given) and the field kind;
    // with a data source, lists its fields and shows the text, choosing the way from it when it
    // is not empty: exactly one tag picks that field (the first field when the table lacks it),
    // anything else is a combined text. Without a data source nothing is listed and a text is
    // shown as a combined text, so that it reads back unchanged. An empty tag is no text.
    void setControlData(std::shared_ptr<clsDocument> &document, int32_t field_category_,
                        const QString &db_text_);
    // Single field: the selected field's tag ("" with none); combined: the plain text, tags
    // included. Reading changes nothing.
    QString getDBText() const;
    std::shared_ptr<clsDocument> getDocument() const { return m_document; }
    QList<QWidget *> getControls();
    // The text in place of the combined-text box's selection, the caret after it.
    void insertText(const QString &text_);

    // The dialogs the buttons open, installed by the program: the field chooser (the chosen
    // field as a tag, "" when cancelled), the database settings (true when new settings were
    // taken) and the special-character chooser (the character as a tag, "" when cancelled).
    using InsertDBFieldLauncher = std::function<QString(
        QWidget *owner, const std::shared_ptr<clsDocument> &document, bool imageFieldsOnly)>;
    using DBSettingsLauncher = std::function<bool(const std::shared_ptr<clsDocument> &document)>;
    using SpecialCharLauncher = std::function<QString(QWidget *owner)>;
    static void setInsertDBFieldLauncher(InsertDBFieldLauncher launcher);
    static void setDBSettingsLauncher(DBSettingsLauncher launcher);
    static void setSpecialCharLauncher(SpecialCharLauncher launcher);

    QListWidget *fieldList() const { return lstFields; }
    // The option of the way the data is taken: 0 a single field, 1 combined text.
    QAbstractButton *fieldSourceOption(int source) const;
    RichTextEdit *textBox() const { return rtbDBText; }

private:
    void fillFieldList(clsDBSettings *settings);
    void showText(const QString &text);
    void layoutPages();
    void rebuildCaptions();
    void cmdInsertDBField_Click();
    void cmdInsertSpecialChar_Click();
    void cmdDatabaseSettings_Click();
    void focusText();
    void rtbDBText_SelChange();
    void rtbDBText_Change();
    bool rtbDBText_KeyDown(QKeyEvent *event);
    clsDBSettings *settings() const;

    std::shared_ptr<clsDocument> m_document;
    int32_t m_category = 0;
    bool m_enabled = true;
    bool m_showOptions = true;
    bool m_scAllowed = false;
    QString m_sfCaption = QStringLiteral("data");
    QString m_mfCaption = QStringLiteral("data");
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();

    QWidget *fraUI;
    QGroupBox *fraOptions;
    QRadioButton *optFieldSource[2];
    QGroupBox *fraFieldSource[2];
    QListWidget *lstFields;
    QPushButton *cmdDatabaseSettings;
    RichTextEdit *rtbDBText;
    QPushButton *cmdInsertDBField;
    QPushButton *cmdInsertSpecialChar;
};
