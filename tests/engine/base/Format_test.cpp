/*
 * Pins the exact text that the engine's formatters give for numbers, rupiah amounts and dates, and
 * what its digit parser accepts. Most tests walk a local table of inputs and expected strings and
 * stream the input or pattern into the failure message, so a broken row names itself. The expected
 * text follows Indonesian habits: dots group thousands, a comma marks decimals, and day and month
 * names are Indonesian. The tests share no state, so a new case is just one more row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Format.h"

namespace engine {
namespace {

// Both formatters run over the same rows, so grouping and the currency prefix can't drift apart.
// The minus sign goes before the prefix: -1500 gives "-1.500" and "-Rp1.500". The smallest int64
// is in the table because its magnitude, 9223372036854775808, doesn't fit in a positive int64, so
// plain negation before printing the digits would overflow.
TEST(FormatN0, GroupsThousandsWithDots) {
    const struct {
        std::int64_t in;
        const char* n0;
        const char* rupiah;
    } cases[] = {
        {0, "0", "Rp0"},
        {7, "7", "Rp7"},
        {999, "999", "Rp999"},
        {1000, "1.000", "Rp1.000"},
        {12000, "12.000", "Rp12.000"},
        {100000, "100.000", "Rp100.000"},
        {3000000, "3.000.000", "Rp3.000.000"},
        {1234567890, "1.234.567.890", "Rp1.234.567.890"},
        {-1500, "-1.500", "-Rp1.500"},
        {-999, "-999", "-Rp999"},
        {std::numeric_limits<std::int64_t>::max(), "9.223.372.036.854.775.807",
         "Rp9.223.372.036.854.775.807"},
        {std::numeric_limits<std::int64_t>::min(), "-9.223.372.036.854.775.808",
         "-Rp9.223.372.036.854.775.808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.n0, FormatN0(c.in)) << c.in;
        EXPECT_EQ(c.rupiah, FormatRupiah(c.in)) << c.in;
    }
}

struct NumberCase {
    double in;
    const char* pattern;
    const char* out;
};

// Ties are judged on the shortest decimal that stands for the double. 2.675 is stored slightly
// below that value, yet it counts as an exact half and goes to the even digit, giving "2,68",
// while 2.665 gives "2,66". A negative value that rounds to zero loses its sign, so -0.4 with "0"
// gives "0". With "#.##" the zero before the comma is optional, so 0.5 gives ",5", but 0.0 still
// gives "0" and not an empty string.
TEST(FormatNumber, CustomPatternsUseADecimalCommaAndHalvesToEven) {
    const NumberCase cases[] = {
        // "0": halves to the even integer.
        {2.5, "0", "2"},
        {3.5, "0", "4"},
        {0.5, "0", "0"},
        {-2.5, "0", "-2"},
        {4.0, "0", "4"},
        {2.51, "0", "3"},
        {1234567.0, "0", "1234567"},
        {-0.4, "0", "0"},
        // "00"
        {5, "00", "05"},
        {123, "00", "123"},
        {0, "00", "00"},
        {9.5, "00", "10"},
        {-5, "00", "-05"},
        // "0.#"
        {1.25, "0.#", "1,2"},
        {1.35, "0.#", "1,4"},
        {1.0, "0.#", "1"},
        {0.05, "0.#", "0"},
        {12.96, "0.#", "13"},
        {-0.75, "0.#", "-0,8"},
        // "0.##": the decimal as written, not the binary value below it.
        {0.125, "0.##", "0,12"},
        {0.375, "0.##", "0,38"},
        {2.675, "0.##", "2,68"},
        {2.665, "0.##", "2,66"},
        {0.5, "0.##", "0,5"},
        {1.0, "0.##", "1"},
        {123.45, "0.##", "123,45"},
        {0.1 + 0.2, "0.##", "0,3"},
        {0.995, "0.##", "1"},
        {0.005, "0.##", "0"},
        {0.015, "0.##", "0,02"},
        // "0.###"
        {1.5, "0.###", "1,5"},
        {10.0, "0.###", "10"},
        {1.0005, "0.###", "1"},
        {1.0015, "0.###", "1,002"},
        {0.0004, "0.###", "0"},
        {0.0006, "0.###", "0,001"},
        {1.23456, "0.###", "1,235"},
        // "0.0" and "0.00": fixed decimals.
        {2.0, "0.0", "2,0"},
        {0.25, "0.0", "0,2"},
        {0.35, "0.0", "0,4"},
        {9.96, "0.0", "10,0"},
        {1.5, "0.00", "1,50"},
        {0.0, "0.00", "0,00"},
        {-0.001, "0.00", "0,00"},
        {1.005, "0.00", "1,00"},
        {1.015, "0.00", "1,02"},
        {123.456, "0.00", "123,46"},
        // Grouping and standard forms.
        {1234567.891, "#,0", "1.234.568"},
        {1234.5, "N1", "1.234,5"},
        {1234.5, "N0", "1.234"},
        {1235.5, "N0", "1.236"},
        {0.5, "F2", "0,50"},
        {0.5, "#.##", ",5"},
        {0.0, "#.##", "0"},
        // Big and tiny values.
        {1e20, "0", "100000000000000000000"},
        {1e-300, "0.###", "0"},
        {123456.789, "0.##", "123456,79"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, FormatNumber(c.in, c.pattern)) << c.in << " with " << c.pattern;
}

// A float argument must not be widened to double before its digits are chosen, or the widening
// error would show up in the text.
TEST(FormatNumber, FloatsUseTheirOwnShortestDecimal) {
    // As doubles these floats are 0.10000000149... and 2.6749999523...
    EXPECT_EQ("0,1", FormatNumber(0.1f, "0.###"));
    // The shortest decimal of this float is 2.675, a tie, and the odd 7 moves up to the even 8.
    EXPECT_EQ("2,68", FormatNumber(2.675f, "0.##"));
    // The cast picks the double behaviour on purpose: the value is now 2.6749999523, below the
    // half, so it rounds down.
    EXPECT_EQ("2,67", FormatNumber(static_cast<double>(2.675f), "0.##"));
}

// NaN and the infinities ignore the digit pattern. The invariant form swaps the separators, with a
// comma for thousands and a dot for decimals. Characters that are no pattern symbols, such as the
// "s" and " L" here, are copied into the result.
TEST(FormatNumber, SpecialValuesAndInvariantSeparators) {
    EXPECT_EQ("NaN", FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0.#"));
    EXPECT_EQ("∞", FormatNumber(std::numeric_limits<double>::infinity(), "0"));
    EXPECT_EQ("-∞", FormatNumber(-std::numeric_limits<double>::infinity(), "0"));
    EXPECT_EQ("1,234.5", FormatNumberInvariant(1234.5, "N1"));
    EXPECT_EQ("0.5s", FormatNumberInvariant(0.5, "0.0s"));
    EXPECT_EQ("4 L", FormatNumber(4.0, "0 L"));
}

// The width counts digits and not the sign, so -5 becomes "-05". Two is a minimum: 123 keeps its
// three digits.
TEST(FormatTwoDigits, PadsToTwo) {
    const struct {
        int in;
        const char* out;
    } cases[] = {{0, "00"}, {5, "05"}, {10, "10"}, {123, "123"}, {-5, "-05"}, {-12, "-12"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.out, FormatTwoDigits(c.in)) << c.in;
}

// The number of repeated letters picks the form: "d" is the bare day, "dd" is padded, "ddd" is the
// short name and "dddd" the full one. Text in single quotes is copied without being read as a
// pattern, so "'Jam' H" gives "Jam 9". Double spaces in a pattern are kept.
TEST(FormatDate, IndonesianPatterns) {
    // 2024-08-17 was a Saturday, 2025-01-05 a Sunday.
    const DateTime a = DateTime::FromParts(2024, 8, 17, 9, 5, 7);
    const DateTime b = DateTime::FromParts(2025, 1, 5, 23, 59, 0);
    const struct {
        // A reference, so the table relies on a and b staying alive for as long as it is used.
        const DateTime& at;
        const char* pattern;
        const char* out;
    } cases[] = {
        {a, "dd/MM/yyyy", "17/08/2024"},
        {b, "dd/MM/yyyy", "05/01/2025"},
        {a, "HH:mm", "09:05"},
        {b, "HH:mm", "23:59"},
        {a, "dd/MM/yyyy HH:mm", "17/08/2024 09:05"},
        {a, "dd/MM/yyyy  HH:mm", "17/08/2024  09:05"},
        {a, "dddd", "Sabtu"},
        {b, "dddd", "Minggu"},
        {a, "d MMMM yyyy", "17 Agustus 2024"},
        {b, "d MMMM yyyy", "5 Januari 2025"},
        {a, "d MMM yyyy, HH:mm", "17 Agu 2024, 09:05"},
        {b, "d MMM, HH:mm", "5 Jan, 23:59"},
        {a, "MMMM yyyy", "Agustus 2024"},
        {a, "dddd, d MMMM", "Sabtu, 17 Agustus"},
        {b, "dddd, d MMMM", "Minggu, 5 Januari"},
        {a, "HH:mm:ss", "09:05:07"},
        {a, "'Jam' H", "Jam 9"},
        {a, "ddd yy", "Sab 24"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, FormatDate(c.at, c.pattern)) << c.pattern;
}

// Day i of the loop is 1 + i January 2023, so index 0 must be the Sunday name and index 6, 7
// January, the Saturday name.
TEST(FormatDate, EveryDayAndMonthName) {
    const char* days[] = {"Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"};
    const char* months[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                            "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    // The short names are listed by hand because they are part of the contract, among them "Agu",
    // "Okt" and "Des".
    const char* shortMonths[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                 "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    // 2023-01-01 was a Sunday.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(days[i], FormatDate(DateTime::FromParts(2023, 1, 1 + i), "dddd"));
    // Months count from 1 while the arrays count from 0, hence m - 1.
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(months[m - 1], FormatDate(DateTime::FromParts(2023, m, 1), "MMMM"));
        EXPECT_EQ(shortMonths[m - 1], FormatDate(DateTime::FromParts(2023, m, 1), "MMM"));
    }
}

// Signs, spaces, trailing letters, empty text and digits outside ASCII are all refused. Leading
// zeros are fine, so "007" is 7. The limit is exact: 2147483647 passes and one more fails.
TEST(TryParseDigits, AcceptsOnlyPlainDigitsThatFit) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},           {"42", true, 42},
        {"007", true, 7},         {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"99999999999", false, 0},
        {"", false, 0},           {"-1", false, 0},
        {"+1", false, 0},         {" 1", false, 0},
        {"1 ", false, 0},         {"1a", false, 0},
        {"١", false, 0},
    };
    for (const auto& c : cases) {
        // A marker that no row expects, so a failed parse that still writes to its output is
        // noticed.
        int out = -77;
        EXPECT_EQ(c.ok, TryParseDigits(c.text, out)) << c.text;
        // For refused text the output must still hold the marker; the value column counts only
        // where ok is true.
        EXPECT_EQ(c.ok ? c.value : -77, out) << c.text;
    }
    std::int64_t big = 0;
    EXPECT_TRUE(TryParseDigits("9223372036854775807", big));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), big);
    // One above the largest int64, so the wide overload must detect overflow too and not wrap
    // around.
    EXPECT_FALSE(TryParseDigits("9223372036854775808", big));
}

// The accented letters take several bytes in UTF-8 and must pass through unchanged in both
// directions, so "É" stays upper case and "é" stays lower case while the ASCII letters around them
// change.
TEST(InvariantCase, ChangesOnlyAsciiLetters) {
    EXPECT_EQ("TAMBAL BAN 1X!", ToUpperInvariant("Tambal ban 1x!"));
    EXPECT_EQ("ÉCLAIR IJ", ToUpperInvariant("Éclair ij"));
    EXPECT_EQ("é ok", ToLowerInvariant("é OK"));
}

}  // namespace
}  // namespace engine
