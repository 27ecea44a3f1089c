// The "Text File Format" dialog: how one text file is read as a data source (delimited or fixed
// width, delimiter, text qualifier, header line, character set, fields with their types and
// widths, number, currency and date conventions), kept as the file's section of the
// "schema.ini" in its folder. The dialog edits that file as one transaction: it keeps a copy of
// the file as it found it, writes the file itself for the record preview and the automatic field
// scan, and unless OK succeeded puts the copy back (or removes the file it created) when it goes.
// A write that fails on OK is reported and leaves the dialog open with the file put back.
#pragma once
#include "database/clsTextSchema.h"
#include "ui_frmDefineTextFormat.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLineEdit;
class clsDBSettings;
class clsEventQueue;
class clsField;
class clsTmpFile;
namespace common {
class FocusValidation;
}

class frmDefineTextFormat : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1203;

    // The load handler: the lists filled, the spin ranges set, the form translated.
    explicit frmDefineTextFormat(QWidget *parent = nullptr);
    // The unload handler: "schema.ini" is put back as it was unless OK was accepted.
    ~frmDefineTextFormat() override;

    // Prepares the dialog for the text file (the path trimmed): false when no file is there or
    // the folder's "schema.ini" cannot be copied aside; then nothing was written.
    bool setTextFileName(const QString &path);
    // OK wrote the file's section.
    bool isAccepted() const { return m_isAccepted; }
    // The format as edited so far.
    const clsTextSchema &getTextSchema() const { return m_textSchema; }

private:
    // Life cycle and the file.
    void loadSchema(const QString &path);
    bool validateAndWriteSchema(bool *written);
    bool restoreSchemaFile();
    void onOk();
    void onTabChanged(int index);
    void onViewFile();
    void fillPreview();

    // "Format" page.
    void showFileFormatValues();
    void showTextFormatControls(int32_t format);
    QString getTextIdentifierFromUI() const;
    void selectTextIdentifier(const QString &identifier);
    QString getDelimiterFromUI() const;
    void onCharacterSetPicked(int index);

    // "Fields" page.
    int32_t getSelectedFieldIndex() const;
    clsField *getSelectedField() const;
    void showFieldList();
    void refreshFieldValues(clsField *field, int32_t format);
    void setupFieldWidth(clsField *field);
    void showFieldWidthControls(int32_t format);
    void refreshFieldButtons();
    bool isFieldDefined(const QString &name) const;
    void addField();
    void renameField();
    void deleteField();
    void moveField(int step);
    void onFieldTypePicked();

    // "Number", "Currency" and "Date" pages, the checks before writing and the field scan.
    void showNumberFormatValues();
    void showCurrencyFormatValues();
    void showDateFormatValues();
    static int getDecimalSymbolIndex(const QString &symbol);
    static QString getDecimalSymbolFromIndex(int index, const QString &boxText);
    static int getThousandSymbolIndex(const QString &symbol);
    static QString getThousandSymbolFromIndex(int index, const QString &boxText);
    void selectSymbol(QComboBox *list, QLineEdit *box, int index, int otherIndex,
                      const QString &symbol);
    QString getNumDecimalSymbolFromUI() const;
    QString getCurrDecimalSymbolFromUI() const;
    QString getThousandSymbolFromUI() const;
    QString getDateFormatFromUI() const;
    void enableCustomDateFormat(bool custom);
    void refreshDatePreview();
    bool validateFormats();
    bool failCheck(int page, QLineEdit *box);
    void autoScanFields();

    void connectHandlers();
    bool locked() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    Ui::frmDefineTextFormat ui;
    std::unique_ptr<clsTmpFile> m_tmpSchemaFile;
    clsTextSchema m_textSchema;
    std::unique_ptr<clsDBSettings> m_dbSettings;
    std::shared_ptr<clsEventQueue> m_eventQueue;
    common::FocusValidation *m_validation = nullptr;
    QString m_textFileName;
    bool m_isNewSchemaFile = false;
    bool m_isAccepted = false;
    // The character set as it was read (or proposed for a section without one), written back
    // unchanged while its entry stays chosen.
    int32_t m_loadedCharacterSet = 0;
    QString m_loadedCodePage;
};
