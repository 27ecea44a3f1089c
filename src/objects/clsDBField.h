// objects/clsDBField.h: the database-text label object (object type 8): a rich text whose
// "<<field>>" tags are replaced by the fields of the record being printed; the design view shows
// the tags as typed.
#pragma once
#include "clsTextVariableObject.h"

#include <QStringList>

class clsDBField : public clsTextVariableObject {
public:
    // An empty, editable text in the text object's own defaults.
    clsDBField();

    void setDiscardBlankLines(bool discard) { m_discardBlankLines = discard; }
    bool getDiscardBlankLines() const { return m_discardBlankLines; }

    std::shared_ptr<IPropertyEditor> getPropertyEditor() override;
    QString getObjectIdentifier() const override { return QStringLiteral("database field"); }
    QString getClassName() const override { return QStringLiteral("clsDBField"); }
    QString getSaveTag() const override { return QStringLiteral("DBField"); }
    // Some tagged field exists in the records for printing of the settings.
    bool isLinkedWithDB(const clsDBSettings *settings) override;
    // Exact, case-sensitive names.
    bool containsDBField(const QString &fieldName) override;
    bool containsAnyDBField() override;
    // The tagged names in order, repeats kept.
    QStringList getFieldNames() const;

    // The stored text with its tags, unless printing with records: then the current record
    // merged in, for this drawing only.
    void draw(clsDrawContext *context) override;

    void assignObject(const clsDBField &other);
    bool assignObject(const IPersistentObject &other) override;

protected:
    QString getDrawErrorName() const override { return QStringLiteral("DBField.draw"); }
    Value getDesignValue(clsDrawContext &) override { return {m_text->getTextRTF(), true}; }
    Value getPrintValue(clsDrawContext &) override { return {m_text->getTextRTF(), true}; }
    QString writeData() const override;
    // The flag, and an older document's one field name made the text's tag.
    void readData(const QString &buffer) override;

private:
    bool m_discardBlankLines = false;
};
