// The settings of one serial-number sequence and the value each label of a print run shows.
// Values are texts of the number system (modSerializedData): every position's value follows from
// the settings alone (start, step times the label's index reduced into the range, one wrap), so
// labels may be drawn in any order and the last label of a long run costs what the first does.
// Save tag "SerializedData".
#pragma once
#include "foundation/IPersistentObject.h"
#include "foundation/modEnumeratedFields.h"

#include <QString>
#include <cstdint>
#include <span>

class clsDrawContext;

class clsSerializedData : public IPersistentObject {
public:
    // PaddingOption values.
    enum : int32_t { PadZeros = 0, PadSpaces = 1, NoPadding = 2 };

    struct Settings {
        QString min = QStringLiteral("1");
        QString max = QStringLiteral("99999");
        QString start = QStringLiteral("1");
        int32_t step = 1;
        int32_t fixedLength = 5;
        int32_t repeatCount = 1;       // never below 1
        int32_t countingDirection = 0; // 0 up, any other value down
        QString prefix;
        QString suffix;
        int32_t paddingOption = PadZeros;
        int32_t numberSystem = 0;
        QString nsSymbols = QStringLiteral("0123456789"); // the alphabet every computation uses
        bool updateStart = false;
    };

    void assignObject(const clsSerializedData &other) { m_settings = other.m_settings; }
    // Reads the settings; a text of the older form has its keys rewritten in place first.
    void readObject(QString &text);
    // The record's enumerated fields, which its reading checks.
    static std::span<const modEnumeratedFields::Field> enumeratedFields();
    QString writeObject() const override;

    // When UpdateStart is set, Start becomes the value of the position and the answer is true.
    bool updateStart(int32_t sequencePosition);
    // The printed text of the label at the position (1 is the first label; 0 shows the same):
    // Prefix, the value brought to FixedLength characters, Suffix.
    QString generateSerialNumber(int32_t sequencePosition) const;
    // Why the start cannot be counted (a character its number system does not count with, as a
    // file's "1.5" of a decimal counter); empty when it can.
    QString whyNotCountable() const;
    // The value at the position as printing takes it: a start that cannot be counted prints
    // nothing and is reported to the context, for the run to stop naming the label.
    QString printedSerialNumber(clsDrawContext &context) const;
    // The bare value of the label at the position; Start when it cannot be computed.
    QString computeSequenceTerm(int32_t sequencePosition) const;
    // True when the label at the position shows another value than the one before it.
    bool needsUpdate(int32_t sequencePosition) const;

    void setFixedLength(int32_t v) { m_settings.fixedLength = v; }
    int32_t getFixedLength() const { return m_settings.fixedLength; }
    void setStep(int32_t v) { m_settings.step = v; }
    int32_t getStep() const { return m_settings.step; }
    void setMin(const QString &v) { m_settings.min = v; }
    QString getMin() const { return m_settings.min; }
    void setMax(const QString &v) { m_settings.max = v; }
    QString getMax() const { return m_settings.max; }
    void setStart(const QString &v) { m_settings.start = v; }
    QString getStart() const { return m_settings.start; }
    void setRepeatCount(int32_t v) { m_settings.repeatCount = v < 1 ? 1 : v; }
    int32_t getRepeatCount() const { return m_settings.repeatCount; }
    void setCountingDirection(int32_t v) { m_settings.countingDirection = v; }
    int32_t getCountingDirection() const { return m_settings.countingDirection; }
    void setNSSymbols(const QString &v) { m_settings.nsSymbols = v; }
    QString getNSSymbols() const { return m_settings.nsSymbols; }
    void setPrefix(const QString &v) { m_settings.prefix = v; }
    QString getPrefix() const { return m_settings.prefix; }
    void setSuffix(const QString &v) { m_settings.suffix = v; }
    QString getSuffix() const { return m_settings.suffix; }
    void setPaddingOption(int32_t v) { m_settings.paddingOption = v; }
    int32_t getPaddingOption() const { return m_settings.paddingOption; }
    void setNumberSystem(int32_t v) { m_settings.numberSystem = v; }
    int32_t getNumberSystem() const { return m_settings.numberSystem; }
    void setUpdateStart(bool v) { m_settings.updateStart = v; }
    bool getUpdateStart() const { return m_settings.updateStart; }

    QString getClassName() const override { return QStringLiteral("clsSerializedData"); }
    QString getSaveTag() const override { return QStringLiteral("SerializedData"); }
    bool readObject(const QString &buffer) override;
    bool assignObject(const IPersistentObject &other) override;

private:
    // The label's index: position - 1 for positions above 0, the position itself otherwise.
    static int64_t indexOf(int32_t sequencePosition) {
        return sequencePosition > 0 ? int64_t(sequencePosition) - 1 : sequencePosition;
    }
    QString padded(const QString &term) const;

    Settings m_settings;
};
