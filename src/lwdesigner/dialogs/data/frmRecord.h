// The record entry dialog: one input row per field of the linked table, chosen by the field's
// data type (a text box for texts, numbers and dates, a True/False list for flags, a thumbnail
// with a Browse button for pictures, a locked notice for other types). Add writes a new record
// (and, with the print option, may print it at once) or, in edit mode, Update writes back over
// the record. Values are paired with fields by name.
#pragma once
#include "ui_frmRecord.h"

#include <QByteArray>
#include <QDialog>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class clsDBFilter;
class clsDBRecordset;
class clsDBSettings;
class clsDocument;

class frmRecord : public QDialog {
    Q_OBJECT
public:
    // The categories of a field, tested in this order.
    enum class Category { Numeric, Text, Date, Binary, Boolean, Other };
    struct Row {
        QString fieldName;
        int fieldType = 0;
        Category category = Category::Other;
        QLabel *label = nullptr;
        QLineEdit *text = nullptr;
        QComboBox *flag = nullptr;
        QLabel *thumbnail = nullptr;
        QPushButton *browse = nullptr;
        QByteArray picture;          // the picture file's bytes; empty: no picture
        bool pictureChanged = false; // browsed or removed since the record was read
        QString shown;               // the text the record filled in (edit mode)
        bool autoNumber = false;     // numbered by the database: shown, never typed or written
    };

    explicit frmRecord(QWidget *parent = nullptr);
    ~frmRecord() override;

    void initializeAdd(std::shared_ptr<clsDocument> document, clsDBSettings *settings,
                       std::shared_ptr<clsDBRecordset> records, const QString &tableName);
    void initializeAddWithPrintOption(std::shared_ptr<clsDocument> document,
                                      clsDBSettings *settings,
                                      std::shared_ptr<clsDBRecordset> records,
                                      const QString &tableName);
    void initializeEdit(std::shared_ptr<clsDocument> document, clsDBSettings *settings,
                        std::shared_ptr<clsDBRecordset> records, const QString &tableName,
                        int32_t position);
    bool isDocumentModified() const { return m_modified; }
    int mode() const { return m_mode; }

    // What the database editor does after a record was added (reason 1) or edited (reason 2):
    // refill its record grid.
    void setRecordsChanged(std::function<void(int reason)> refill) {
        m_recordsChanged = std::move(refill);
    }

    void cmdAdd_Click();
    void cmdClose_Click() { reject(); }
    void cmdHelp_Click();
    void cmdBrowse_Click(int row);
    void removePicture(int row);

    // The filter on the linked table that matches the new record; none without a recordset.
    std::unique_ptr<clsDBFilter> getDBFilterForNewRecord(const QStringList &names,
                                                         const QVariantList &values);

    const std::vector<Row> &rows() const { return m_rows; }
    Ui::frmRecord ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createFieldRows(std::shared_ptr<clsDocument> document, clsDBSettings *settings,
                         std::shared_ptr<clsDBRecordset> records, const QString &tableName);
    void fillRowsFromRecord();
    bool readRows(QStringList &names, QVariantList &values) const;
    void clearInputs();
    void focusFirstInput();
    void showFieldPicture(Row &row);
    bool printNewRecord(const QStringList &names, const QVariantList &values);
    int rowOf(QObject *control) const;

    int m_mode = 0;
    std::shared_ptr<clsDocument> m_document;
    clsDBSettings *m_settings = nullptr;
    std::shared_ptr<clsDBRecordset> m_records;
    int32_t m_position = 0;
    QString m_tableName;
    std::vector<Row> m_rows;
    bool m_modified = false;
    QGridLayout *m_grid = nullptr;
    std::function<void(int)> m_recordsChanged;
};
