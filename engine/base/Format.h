#pragma once
// Indonesian (id-ID) number and date formatting, plus a few culture-invariant text helpers.
//
// Numbers: "." groups thousands and "," is the decimal mark. Rounding is half to even on the
// number as a person reads it: a double is first turned into its shortest decimal form that
// reads back to the same double (2.675 stays "2.675", not the 2.67499999... the binary value
// holds), and that decimal is rounded. So 2.675 with "0.##" shows "2,68", 0.125 shows "0,12"
// and 2.5 with "0" shows "2". A float argument uses the shortest form of the float, so a
// meter held as 0.1f shows "0,1" as well.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Calendar.h"

namespace engine {

// Whole number with "." grouping: 12000 -> "12.000", -1500 -> "-1.500".
std::string FormatN0(std::int64_t value);

// Money: "Rp" + FormatN0 ("Rp12.000", "Rp0"); a negative amount reads "-Rp12.000".
std::string FormatRupiah(std::int64_t value);

// Custom numeric pattern made of '0' (digit always shown), '#' (digit shown when needed),
// one '.' (the decimal mark, written as ',') and optionally ',' in the integer part (group
// thousands with '.'). Examples: "0", "00", "0.#", "0.##", "0.###", "0.0", "0.00", "#,0".
// Text before the first and after the last of these characters is copied ("0.0s", "0 L").
// The standard forms "N0".."N9" (grouped, fixed decimals) and "F0".."F9" (fixed decimals)
// are understood too. A result that rounds to zero carries no minus sign. NaN reads "NaN",
// infinities "∞" and "-∞".
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);

// As FormatNumber, but with "." as the decimal mark and "," for groups (culture-invariant).
std::string FormatNumberInvariant(double value, std::string_view pattern);
std::string FormatNumberInvariant(float value, std::string_view pattern);

// At least two digits, as "{0:00}" writes an integer: 5 -> "05", 123 -> "123", -5 -> "-05".
std::string FormatTwoDigits(int value);

// Date patterns: d, dd (day), ddd (short day name), dddd (day name), M, MM (month), MMM (short
// month name), MMMM (month name), yy, yyyy, H, HH, m, mm, s, ss, and text in single quotes;
// anything else (including '/' and ':') is copied. E.g. "dd/MM/yyyy HH:mm", "dddd, d MMMM",
// "d MMM yyyy, HH:mm".
std::string FormatDate(const DateTime& value, std::string_view pattern);

// 0 = "Minggu" ... 6 = "Sabtu" (taken modulo 7).
std::string_view IndonesianDayName(int dayOfWeek);
// "Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab".
std::string_view IndonesianShortDayName(int dayOfWeek);
// 1 = "Januari" ... 12 = "Desember"; other numbers give "".
std::string_view IndonesianMonthName(int month);
// "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des".
std::string_view IndonesianShortMonthName(int month);

// Parses a non-empty run of ASCII digits (no sign, no spaces) into `out`. False, with `out`
// untouched, for anything else or a value above the type's maximum.
bool TryParseDigits(std::string_view text, int& out);
bool TryParseDigits(std::string_view text, std::int64_t& out);

// ASCII letters changed case; every other byte (including UTF-8 sequences) kept.
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);

}  // namespace engine
