// The dialogs' exchange checks: what a dialog accepts from an edit when it
// takes its controls' values, and the message it shows when it refuses one.
//
// The texts are the framework's own, so every dialog of the workstation
// refuses an entry with the same words. The box itself (OK, exclamation
// icon, the program's name as caption, then the focus on the refused field
// with its text selected) belongs to the window layer; here are only the
// rules and the texts, so the dialogs' checks can be tested headless.
//
// Numbers are read in the C locale whatever the process locale is.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace ztx {

inline constexpr const char* kEnterInteger = "Enter an integer.";
inline constexpr const char* kEnterNumber = "Enter a number.";

// "Enter an integer between %1 and %2."
QString integerRangeMessage(int low, int high);
// "Enter a number between %1 and %2.", the bounds printed with "%g" in the
// C locale.
QString numberRangeMessage(double low, double high);
// "Enter no more than %1 characters."
QString maxCharactersMessage(int count);

// An integer text: blanks or tabs around an optional sign and decimal digits,
// nothing else. A value that does not fit an int is no integer.
std::optional<int> parseIntegerText(QStringView text);

// A number text: blanks around what strtod reads in the C locale, nothing
// else, and finite as a float ("1e99", "inf" and "nan" are refused).
std::optional<double> parseNumberText(QStringView text);

// One exchange of an edit: the value, or the message that refuses it.
template <typename T>
struct Exchanged
{
    std::optional<T> value;
    QString message;

    bool ok() const { return value.has_value(); }
};

// An integer edit without limits.
Exchanged<int> exchangeInteger(QStringView text);
// An integer edit with its limits: first the integer text, then the range
// (an integer text beyond what an int holds lies outside it).
Exchanged<int> exchangeInteger(QStringView text, int low, int high);
// A number edit.
Exchanged<double> exchangeNumber(QStringView text);
// A number edit with its limits, both inside: a text that is no number or
// lies outside them gets the range message.
Exchanged<double> exchangeNumber(QStringView text, double low, double high);
// A text edit limited to `maxBytes` bytes of its stored form (the caller
// passes the stored bytes, code page 932).
QString checkTextLength(QByteArrayView stored, int maxBytes);

} // namespace ztx
