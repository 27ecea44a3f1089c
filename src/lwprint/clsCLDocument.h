// The document of one lwprint pass: a document read from its file, answering the console
// program's questions (ICLDocument) through the document model, the data layer and the print
// engine. The pass never saves it.
#pragma once
#include "ICLDocument.h"

#include <memory>

class clsDocument;
class clsDBSettings;
class clsObject;

class clsCLDocument : public ICLDocument {
public:
    // unreadObject: the object an error was reported for while the document was read, or none.
    explicit clsCLDocument(std::shared_ptr<clsDocument> document,
                           const clsObject *unreadObject = nullptr);

    // The document behind the pass, for the tests' look at what the switches changed.
    std::shared_ptr<clsDocument> getDocument() const { return m_document; }

    QString getPassword() const override;
    void openForPrinting(const QString &path) override;
    QString getUnreadObjectLine() const override { return m_unreadObjectLine; }

    clsPrintOptions &getPrintOptions() override;
    std::shared_ptr<clsPrinterSettings> getPrinterSettings() override;

    int32_t getLabelsPerPage() const override;
    bool isDoubleSided() const override;
    bool autoSelectPaper() override;
    int32_t getPagesToPrint() override;
    bool requiresPrompting() const override;

    bool hasDBSettings() const override;
    bool isLinkedWithDB() const override;
    void selectAllRecords() override;
    void selectRecordRangeList(const QString &ranges) override;
    QString getRecordRangeList() const override;
    bool isFilterStatementValid(const QString &statement) override;
    void setCustomFilter(const QString &statement) override;
    bool doesPrintFieldExist(const QString &fieldName) override;
    void setQuantityField(const QString &fieldName) override;
    bool getQuantityAppliesToPrinting() const override;
    int64_t getTotalQuantity() const override;
    void synchronizeForPrinting() override;
    bool hasRecordsForFilter() override;

    bool printPages(int32_t firstPage, int32_t lastPage, int32_t side, bool printAsGraphics,
                    int32_t resolution, bool spoolEachPage) override;

private:
    // The data layer's settings of the document; none when it holds other settings or none.
    clsDBSettings *dbSettings() const;

    std::shared_ptr<clsDocument> m_document;
    // Why the linked data source could not be reached when last synchronised; "" when it was.
    QString m_unreachable;
    QString m_unreadObjectLine;
};

// Reads document files (the compressed container, then the document text) for lwprint.
class clsCLDocumentReader : public ICLDocumentReader {
public:
    std::shared_ptr<ICLDocument> readDocument(const QString &path, int &result) override;
    QString getDamageLine() const override { return m_damageLine; }

private:
    QString m_damageLine;
};
