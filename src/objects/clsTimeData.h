// How a time object turns the time of a print run into text: a pattern and a formula that moves
// the time by an adjustment in a unit. The time is never put in capitals. Save tag "TimeData".
#pragma once
#include "foundation/IPersistentObject.h"
#include "foundation/modEnumeratedFields.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <span>

class clsTimeData : public IPersistentObject {
public:
    // TimeFormula values.
    enum : int32_t { CurrentTime = 0, CurrentTimePlus = 1, CurrentTimeMinus = 2 };

    struct Settings {
        int32_t timeFormat = 0; // 1 when the pattern was typed, 0 when picked from the list
        QString formatString = QStringLiteral("HH:MM:SS AMPM");
        int32_t timeFormula = CurrentTime;
        int32_t adjustment = 0;
        QString adjustmentUnit = QStringLiteral("s"); // "s" seconds, "n" minutes, "h" hours
    };

    void assignObject(const clsTimeData &other) { m_settings = other.m_settings; }
    // Reads the settings; a text of the older form has its keys renamed in place first.
    void readObject(QString &text);
    // The record's enumerated fields, which its reading checks.
    static std::span<const modEnumeratedFields::Field> enumeratedFields();
    QString writeObject() const override;

    // The time moved by the formula, in the pattern, in the user's locale. A time of day alone
    // lies on modDateFormat::zeroDate(); moved past midnight it keeps only its new time of day
    // when the pattern holds no date tokens.
    QString generateTime(const QDateTime &value) const;

    void setTimeFormat(int32_t v) { m_settings.timeFormat = v; }
    int32_t getTimeFormat() const { return m_settings.timeFormat; }
    void setFormatString(const QString &v) { m_settings.formatString = v; }
    QString getFormatString() const { return m_settings.formatString; }
    void setTimeFormula(int32_t v) { m_settings.timeFormula = v; }
    int32_t getTimeFormula() const { return m_settings.timeFormula; }
    void setAdjustment(int32_t v) { m_settings.adjustment = v; }
    int32_t getAdjustment() const { return m_settings.adjustment; }
    void setAdjustmentUnit(const QString &v) { m_settings.adjustmentUnit = v; }
    QString getAdjustmentUnit() const { return m_settings.adjustmentUnit; }

    QString getClassName() const override { return QStringLiteral("clsTimeData"); }
    QString getSaveTag() const override { return QStringLiteral("TimeData"); }
    bool readObject(const QString &buffer) override;
    bool assignObject(const IPersistentObject &other) override;

private:
    Settings m_settings;
};
