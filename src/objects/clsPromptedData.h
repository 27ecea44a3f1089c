// One value asked of the user at print time: the prompt's name, the kind of answer (0 text,
// 1 picture), how often it is asked again, and the current answer, which the print-time prompt
// writes in and the objects holding the prompt print. Save tag "PromptedData".
#pragma once
#include "foundation/IPersistentObject.h"
#include "foundation/modEnumeratedFields.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class clsArrayList;

class clsPromptedData : public IPersistentObject {
public:
    enum : int32_t { TextFormat = 0, PictureFormat = 1 };

    void assignObject(const clsPromptedData &other);
    // Reads the four values; a text without a "PromptedData" element has its older keys renamed
    // first. Values missing from the text read 0, empty or nothing (not the defaults).
    bool readObject(const QString &text) override;
    // The record's enumerated field, the kind of answer, which its reading checks.
    static std::span<const modEnumeratedFields::Field> enumeratedFields();
    // A picture answer is never stored: its "FieldValue" is written empty.
    QString writeObject() const override;

    void setDataFormat(int32_t v) { m_dataFormat = v; }
    int32_t getDataFormat() const { return m_dataFormat; }
    void setFieldName(const QString &v) { m_fieldName = v; }
    QString getFieldName() const { return m_fieldName; }
    // The name a new prompt is proposed: the first of "prompt1", "prompt2" ... that none of the
    // prompts (the document's, clsDocument::getPrompts) is named, in any case.
    static QString getFreeFieldName(const clsArrayList &prompts);
    // Text, or a picture's bytes as a QByteArray.
    void setFieldValue(const QVariant &v) { m_fieldValue = v; }
    QVariant getFieldValue() const { return m_fieldValue; }
    void setPromptFrequency(int32_t v) { m_promptFrequency = v; }
    int32_t getPromptFrequency() const { return m_promptFrequency; }

    // The current answer, whatever the position.
    QVariant getResponse(int32_t) const { return m_fieldValue; }
    // Why a text typed for this prompt could not be printed as it stands (empty when it can),
    // as the object that prints it answers (a barcode, from its symbology). Copies ask the same
    // object; once it is gone nothing is refused.
    using ValueCheck = std::function<QString(const QString &value)>;
    void setValueCheck(std::weak_ptr<const ValueCheck> check) { m_valueCheck = std::move(check); }
    QString whyValueNotPrintable(const QString &value) const;
    // True when the user is asked for the label at the position: every PromptFrequency labels
    // from the first (position 0 counts as the first), never for a frequency below 1.
    bool needsUpdate(int32_t sequencePosition) const;

    QString getClassName() const override { return QStringLiteral("clsPromptedData"); }
    QString getSaveTag() const override { return QStringLiteral("PromptedData"); }
    bool assignObject(const IPersistentObject &other) override;

private:
    int32_t m_dataFormat = TextFormat;
    QString m_fieldName = QStringLiteral("prompt1");
    QVariant m_fieldValue = QStringLiteral("xxxx");
    int32_t m_promptFrequency = 1;
    std::weak_ptr<const ValueCheck> m_valueCheck;
};
