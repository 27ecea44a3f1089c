// The designer's one reading of a typed length, which every length box uses (the dialogs' length
// boxes and the property band's position boxes), and the decimal separator lengths are shown
// with. A length is a number with "." or "," as its decimal separator, followed or not by a unit
// of the unit list: its abbreviation or its name, singular or plural, in English or in the user's
// language, in any case ("2 in", "5,5 cm", "3 centimeters", "2000 mils", "2 pouces").
#pragma once
#include <QString>
#include <cstdint>

namespace modLengthText {
struct Reading {
    enum class Result { Length, NotANumber, UnknownUnit };
    Result result = Result::NotANumber;
    double mils = 0; // the length, when result is Length; not rounded
    bool isLength() const { return result == Result::Length; }
};

// The text in mils: in the unit it names, else in displayUnit. An empty text, a lone "-" or
// ".", a second separator and an exponent are no number; letters that name no unit of the list
// (the units 0 to 7: mils to didots) are an unknown unit.
Reading readLength(const QString &text, int32_t displayUnit);

// The separator lengths are shown with: "," in French, Spanish and Dutch, the one of the
// environment's locale in English.
QChar decimalSeparator();
// The value with at least one and at most maxDecimals decimals (rounded to maxDecimals), a
// leading "-" when negative, and the user's decimal separator: 1.5 as "1.5", 2 as "2.0".
QString formatNumber(double value, int maxDecimals);

// The units a length may name, as a refusal lists them: "ml (mils), in (inches), ..." in the
// user's language.
QString acceptedUnits();

// Tells the user why the text was refused (a reading that is no length), naming what the box
// takes: a number of its display unit, or a number followed by one of the accepted units.
void showRefusal(const QString &typed, const Reading &reading, int32_t displayUnit);
} // namespace modLengthText
