// Database settings kept as the DATABASE block text a document was read with, written back
// unchanged: no connection, no selection, no quantities. A document holds these until the
// data-access library installs its own settings.
#pragma once
#include "IDocumentDBSettings.h"

#include <QString>

class clsKeptDBSettings : public IDocumentDBSettings {
public:
    bool isLinked() const override { return false; }
    // Once a block was read, it names a data source and is written back.
    bool namesDataSource() const override { return !m_text.isEmpty(); }
    bool getQuantityAppliesToPrinting() const override { return false; }
    int64_t getTotalQuantity() const override { return 0; }
    int32_t getRecordIndex(int64_t) const override { return 1; }
    int32_t getPrintSelectionCount() const override { return 0; }
    int32_t getPrintSelectionItem(int32_t) const override { return 0; }
    void readPrintSelectionVerR5(const QString &) override {}

    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsKeptDBSettings"); }
    QString getSaveTag() const override { return QStringLiteral("DBSettings"); }
    QString writeObject() const override { return m_text; }
    bool readObject(const QString &buffer) override;

private:
    QString m_text;
};
