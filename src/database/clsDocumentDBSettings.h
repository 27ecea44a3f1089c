// A document's database settings as the document holds them (its "DATABASE" block): the data
// layer's clsDBSettings behind the document's own questions. The block is written whenever the
// settings hold a link, also while the data source cannot be reached, so that saving an offline
// document keeps its link, filter, selection and quantities.
#pragma once
#include "clsDBSettings.h"
#include "document/IDocumentDBSettings.h"

class clsDocument;

class clsDocumentDBSettings : public IDocumentDBSettings {
public:
    clsDocumentDBSettings() : m_settings(std::make_shared<clsDBSettings>()) {}

    // Installs these settings as the ones every new document holds.
    static void install();

    // The settings themselves, for the dialogs and the print paths.
    clsDBSettings *getSettings() const { return m_settings.get(); }
    // The settings the document holds; null without a document or when the document holds
    // settings of another kind than these.
    static clsDBSettings *settingsOf(const clsDocument *document);

    bool isLinked() const override { return m_settings->isLinked(); }
    bool namesDataSource() const override { return m_settings->holdsLink(); }
    bool getQuantityAppliesToPrinting() const override;
    int64_t getTotalQuantity() const override;
    int32_t getRecordIndex(int64_t labelNumber) const override;
    int32_t getPrintSelectionCount() const override;
    int32_t getPrintSelectionItem(int32_t index) const override;
    // The older selection element of a print-context block.
    void readPrintSelectionVerR5(const QString &printContext) override;
    void synchronizeForEditing() override { m_settings->synchronizeForEditing(); }
    const clsDBSettings *asDBSettings() const override { return m_settings.get(); }

    bool assignObject(const IPersistentObject &other) override;
    bool readObject(const QString &buffer) override { return m_settings->readObject(buffer); }
    QString writeObject() const override { return m_settings->writeObject(); }
    QString getSaveTag() const override { return m_settings->getSaveTag(); }
    QString getClassName() const override { return QStringLiteral("clsDocumentDBSettings"); }

private:
    // Shared so that a const question may still open the settings' connection.
    std::shared_ptr<clsDBSettings> m_settings;
};
