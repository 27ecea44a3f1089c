// How a date object turns the date of a print run into text: a pattern, a formula that moves the
// date by an adjustment in a unit, and capitals on request. Save tag "DateData".
#pragma once
#include "foundation/IPersistentObject.h"
#include "foundation/modEnumeratedFields.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <span>

class clsDateData : public IPersistentObject {
public:
    // DateFormula values.
    enum : int32_t { CurrentDate = 0, CurrentDatePlus = 1, CurrentDateMinus = 2 };

    struct Settings {
        int32_t dateFormat = 0; // 1 when the pattern was typed, 0 when picked from the list
        QString formatString = QStringLiteral("M/D/YY");
        bool capitalizeWords = false;
        int32_t dateFormula = CurrentDate;
        int32_t adjustment = 0;
        QString adjustmentUnit = QStringLiteral("d"); // "d" days, "m" months, "yyyy" years
    };

    void assignObject(const clsDateData &other) { m_settings = other.m_settings; }
    // Reads the settings; a text of the older form has its keys renamed in place first.
    void readObject(QString &text);
    // The record's enumerated fields, which its reading checks.
    static std::span<const modEnumeratedFields::Field> enumeratedFields();
    QString writeObject() const override;

    // The date moved by the formula, in the pattern, in capitals when asked, in the user's
    // locale (modDateFormat::userLocale).
    QString generateDate(const QDateTime &value) const;

    void setDateFormat(int32_t v) { m_settings.dateFormat = v; }
    int32_t getDateFormat() const { return m_settings.dateFormat; }
    void setFormatString(const QString &v) { m_settings.formatString = v; }
    QString getFormatString() const { return m_settings.formatString; }
    void setCapitalizeWords(bool v) { m_settings.capitalizeWords = v; }
    bool getCapitalizeWords() const { return m_settings.capitalizeWords; }
    void setDateFormula(int32_t v) { m_settings.dateFormula = v; }
    int32_t getDateFormula() const { return m_settings.dateFormula; }
    void setAdjustment(int32_t v) { m_settings.adjustment = v; }
    int32_t getAdjustment() const { return m_settings.adjustment; }
    void setAdjustmentUnit(const QString &v) { m_settings.adjustmentUnit = v; }
    QString getAdjustmentUnit() const { return m_settings.adjustmentUnit; }

    QString getClassName() const override { return QStringLiteral("clsDateData"); }
    QString getSaveTag() const override { return QStringLiteral("DateData"); }
    bool readObject(const QString &buffer) override;
    bool assignObject(const IPersistentObject &other) override;

private:
    Settings m_settings;
};
