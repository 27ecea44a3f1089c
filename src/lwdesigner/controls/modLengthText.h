// The designer's one reading of a typed number, which every box that takes a number uses (the
// dialogs' length boxes, the property band's position boxes, line width, font size, angle, zoom,
// scale, opacity and the counter), and the decimal separator numbers are shown with. A number is
// digits with "." or "," as its decimal separator; one written with the language's thousands
// separator ("1,000" in English, "1.000" in Spanish) may be read two ways and is refused. A length
// is a number with "." or "," as its decimal separator, followed or not by a unit of the unit list:
// its abbreviation or its name, singular or plural, in English or in the user's language, in any
// case ("2 in", "5,5 cm", "3 centimeters", "2000 mils", "2 pouces").
#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace modLengthText {
struct Reading {
    enum class Result { Length, NotANumber, UnknownUnit, Ambiguous };
    Result result = Result::NotANumber;
    double mils = 0; // the length, when result is Length; not rounded
    bool isLength() const { return result == Result::Length; }
};

// The text in mils: in the unit it names, else in displayUnit. An empty text, a lone "-" or
// ".", a second separator and an exponent are no number; letters that name no unit of the list
// (the units 0 to 7: mils to didots) are an unknown unit.
Reading readLength(const QString &text, int32_t displayUnit);

// A number typed in a box that takes no unit: blanks around it, a leading "-", either decimal
// separator. Letters, an exponent, a second separator and an empty text are no number.
struct NumberReading {
    enum class Result { Number, NotANumber, Ambiguous };
    Result result = Result::NotANumber;
    double value = 0;
    bool isNumber() const { return result == Result::Number; }
};
NumberReading readNumber(const QString &text);

// What a number box takes from its text: the number when it is one from min to max (a whole
// number when whole is set); else nothing, and the user is told why, naming the range as
// minText to maxText. An emptied box says nothing: its host puts its value back. putBack, when
// given, runs on a refusal before the user is told (the box showing its value again meanwhile).
std::optional<double> takeNumber(const QString &text, double min, double max, bool whole,
                                 const QString &minText, const QString &maxText,
                                 const std::function<void()> &putBack = {});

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

// The decimal separator as the text of a refusal names it.
QString decimalSeparatorText();
} // namespace modLengthText
