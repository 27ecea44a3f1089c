// The card modules of a document (save tag "IDModules", the document file's ID_MODULES block):
// exactly one magnetic stripe, held for the module's whole life. Copying and reading change
// the stripe's content only, so a stripe taken with getMagStripe stays the document's. Every
// question is the stripe's, answered unchanged. Documents hold one (the label objects install
// it as the document's card modules).
#pragma once
#include "clsMagStripe.h"

#include "document/IDocumentIDModules.h"

#include <QVariant>
#include <memory>

class clsArrayList;
class clsDrawContext;
class IDBRecordsForPrinting;

class clsIDModules : public IDocumentIDModules {
public:
    clsIDModules() : m_stripe(std::make_shared<clsMagStripe>()) {}
    // Copies own their parts (a deep copy), as assignObject makes them.
    clsIDModules(const clsIDModules &other) : clsIDModules() { assignObject(other); }
    clsIDModules &operator=(const clsIDModules &other) {
        assignObject(other);
        return *this;
    }

    // The module's own stripe, not a copy.
    std::shared_ptr<clsMagStripe> getMagStripe() const { return m_stripe; }
    // Copies the given stripe into the module's; none changes nothing.
    void assignMagStripe(const clsMagStripe *stripe);

    bool isSerialized() const override { return m_stripe->isSerialized(); }
    bool needsSerialUpdate(int32_t sequencePosition) const override {
        return m_stripe->needsSerialUpdate(sequencePosition);
    }
    bool isLinkedWithDB(const IDBRecordsForPrinting *dbSettings) const {
        return m_stripe->isLinkedWithDB(dbSettings);
    }
    // The document's settings, asked through the records they give for printing.
    bool isLinkedWithDB(const clsDBSettings *settings) const override;
    bool containsDBField(const QString &fieldName) const override {
        return m_stripe->containsDBField(fieldName);
    }
    bool containsAnyDBField() const override { return m_stripe->containsAnyDBField(); }
    bool requiresPrompting() const override { return m_stripe->requiresPrompting(); }
    int32_t getNumberOfPrompts() const override { return m_stripe->getNumberOfPrompts(); }
    // A new list of the caller's own holding the stripe's prompt settings.
    std::shared_ptr<clsArrayList> getPrompts() const override;
    void draw(clsDrawContext *context) override { m_stripe->draw(context); }
    bool setProperty(int32_t propertyId, const QVariant &value) override {
        return m_stripe->setProperty(propertyId, value);
    }
    bool isPropertyEditable(int32_t propertyId) const {
        return m_stripe->isPropertyEditable(propertyId);
    }
    QVariant getProperty(int32_t propertyId) const { return m_stripe->getProperty(propertyId); }

    // A deep copy of the other's stripe into this one's.
    void assignObject(const clsIDModules &other) { assignMagStripe(other.getMagStripe().get()); }
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsIDModules"); }
    QString getSaveTag() const override { return QStringLiteral("IDModules"); }
    std::vector<modEnumeratedFields::Field> getEnumeratedFields() const override {
        const auto fields = clsMagStripe::enumeratedFields();
        return {fields.begin(), fields.end()};
    }
    // "IDModules" around a "MagStripe" element that holds the stripe's own "MagStripe" record.
    QString writeObject() const override;
    // The first "MagStripe" element wherever it stands is the stripe's record.
    bool readObject(const QString &buffer) override;

private:
    std::shared_ptr<clsMagStripe> m_stripe;
};
