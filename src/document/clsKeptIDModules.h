// Card modules kept as the ID_MODULES block text a document was read with, written back
// unchanged; they answer every question with no (no stripe to draw, encode or prompt for). A
// document holds these until the label-object library installs its own module.
#pragma once
#include "IDocumentIDModules.h"

#include <QString>

class clsKeptIDModules : public IDocumentIDModules {
public:
    bool isSerialized() const override { return false; }
    bool needsSerialUpdate(int32_t) const override { return false; }
    bool isLinkedWithDB(const clsDBSettings *) const override { return false; }
    bool containsDBField(const QString &) const override { return false; }
    bool containsAnyDBField() const override { return false; }
    bool requiresPrompting() const override { return false; }
    int32_t getNumberOfPrompts() const override { return 0; }
    std::shared_ptr<clsArrayList> getPrompts() const override;
    void draw(clsDrawContext *) override {}
    bool setProperty(int32_t, const QVariant &) override { return false; }

    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsKeptIDModules"); }
    QString getSaveTag() const override { return QStringLiteral("IDModules"); }
    QString writeObject() const override { return m_text; }
    bool readObject(const QString &buffer) override;

private:
    QString m_text;
};
