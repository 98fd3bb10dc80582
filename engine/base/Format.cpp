/*
 * Turns numbers, dates and digit strings into Indonesian text, with an invariant variant for
 * numbers. Numeric calls meet in Format, which parses the pattern, takes the value's shortest
 * decimal digits, rounds those digits as text and then lays out integer and fraction parts with
 * the chosen separators. Whole-number and money output skips that path and groups integer digits
 * directly. Date formatting walks its pattern run by run, taking names from the constant tables.
 * No function keeps state between calls.
 */
#include "engine/base/Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Index 0 is Sunday, so these tables must keep the same order as the day numbers passed to the
// lookup functions.
constexpr std::string_view kDayNames[7] = {"Minggu", "Senin", "Selasa", "Rabu",
                                           "Kamis",  "Jumat", "Sabtu"};
constexpr std::string_view kShortDayNames[7] = {"Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"};
constexpr std::string_view kMonthNames[12] = {"Januari",   "Februari", "Maret",    "April",
                                              "Mei",       "Juni",     "Juli",     "Agustus",
                                              "September", "Oktober",  "November", "Desember"};
constexpr std::string_view kShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                                   "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};

// Passed by value through Format, so one layout routine serves both conventions.
struct Separators {
    char decimal;
    char group;
};
constexpr Separators kIndonesian{',', '.'};
constexpr Separators kInvariant{'.', ','};

// Digits of an integer written in groups of three.
std::string Grouped(std::string_view digits, char group) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come, so groups align from the right: "1234567" gets a
        // separator before indexes 1 and 4, giving 1.234.567. The i > 0 test stops "123" from
        // starting with a separator. The input must be digits only, since a sign would be counted
        // as one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back(group);
        out.push_back(digits[i]);
    }
    return out;
}

// A decimal number as significant digits and the position of the decimal point: the value is
// 0.<digits> x 10^point. No leading zeros in `digits` unless the value is zero ("" then).
struct Decimal {
    std::string digits;
    int point = 0;
};

// Needs a finite, non-negative value, which Format ensures; an infinity or NaN would give text
// without an exponent to split at. For 2.675 the text is "2.675e+00", which becomes digits "2675"
// and point 1.
template <class T>
Decimal ShortestDecimal(T value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            d.digits.push_back(c);
    int exponent = 0;
    // from_chars rejects a leading plus, so it is stepped over, while a minus is left for it to
    // read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    // Zero arrives as the single digit "0" and leaves here as the empty string, the form the later
    // steps expect.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    d.point = exponent + 1;
    return d;
}

// Keeps `fraction` digits after the point, halves to even. The result's digits may carry
// trailing zeros; an empty digit string means zero.
void RoundTo(Decimal& d, int fraction) {
    // Number of leading digits that survive. For 2.675 at two places it is 1 + 2 = 3, so the digit
    // at index 3, the '5', decides the rounding.
    const long keep = static_cast<long>(d.point) + fraction;
    if (keep >= static_cast<long>(d.digits.size()))
        return;
    // The first significant digit lies more than one place beyond the last kept one, so the value
    // is below a tenth of a unit there and must become zero: 0.004 at one place gives keep = -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const std::size_t k = static_cast<std::size_t>(keep);
    const char first = d.digits[k];
    bool up = first > '5';
    // An exact tie goes to the even neighbour: "2675" cut to three digits rounds up because 7 is
    // odd, while "125" cut to two stays "12". Any non-zero digit after the 5 means it is no tie.
    // With k = 0 the digit before counts as an even zero, so 0.5 becomes 0.
    if (first == '5') {
        const bool moreAfter = d.digits.find_first_not_of('0', k + 1) != std::string::npos;
        const bool lastOdd = k > 0 && ((d.digits[k - 1] - '0') % 2 == 1);
        up = moreAfter || lastOdd;
    }
    d.digits.resize(k);
    if (!up)
        return;
    std::size_t i = k;
    while (i > 0) {
        if (d.digits[i - 1] != '9') {
            ++d.digits[i - 1];
            return;
        }
        d.digits[i - 1] = '0';
        --i;
    }
    // The carry ran through every kept digit, so the number gains a place: 9.99 at one place goes
    // "99", "00", "100" with point 2, which reads 10.0. The same step turns 0.6 at no places into
    // 1, where no digit was kept.
    d.digits.insert(d.digits.begin(), '1');
    ++d.point;
}

struct Pattern {
    std::string prefix;
    std::string suffix;
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
    bool grouping = false;
};

// Writes to the pattern only once the whole text is accepted; on false the caller parses the same
// text as a custom pattern. A bare letter means two decimals.
bool ParseStandard(std::string_view text, Pattern& p) {
    if (text.empty() || text.size() > 3)
        return false;
    const char kind = text[0];
    if (kind != 'N' && kind != 'n' && kind != 'F' && kind != 'f')
        return false;
    int decimals = 2;
    if (text.size() > 1) {
        const auto res = std::from_chars(text.data() + 1, text.data() + text.size(), decimals);
        if (res.ec != std::errc() || res.ptr != text.data() + text.size())
            return false;
    }
    p.minInteger = 1;
    p.minFraction = p.maxFraction = decimals;
    p.grouping = kind == 'N' || kind == 'n';
    return true;
}

Pattern ParseCustom(std::string_view text) {
    Pattern p;
    // The span from the first to the last of these characters is the numeric part, and other
    // characters inside it are dropped. Without any of them the text becomes a prefix and the
    // number follows it, rounded to a whole.
    const std::size_t first = text.find_first_of("0#.,");
    if (first == std::string_view::npos) {
        p.prefix = std::string(text);
        return p;
    }
    const std::size_t last = text.find_last_of("0#.,");
    p.prefix = std::string(text.substr(0, first));
    p.suffix = std::string(text.substr(last + 1));
    bool afterPoint = false;
    for (char c : text.substr(first, last - first + 1)) {
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint)
                p.grouping = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++p.maxFraction;
                // A '0' makes the places before it mandatory too, so "0.#0" always shows two
                // decimals.
                if (c == '0')
                    p.minFraction = p.maxFraction;
            } else if (c == '0') {
                ++p.minInteger;
            }
        }
    }
    return p;
}

template <class T>
std::string Format(T value, std::string_view patternText, Separators seps) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "∞" : "-∞";
    Pattern p;
    if (!ParseStandard(patternText, p))
        p = ParseCustom(patternText);

    // The sign is set aside here and added at the end, so negative values round as mirror images
    // of positive ones.
    Decimal d = ShortestDecimal(std::fabs(value));
    RoundTo(d, p.maxFraction);
    // Judged after rounding, so -0.004 with "0.00" comes out as "0,00" without a minus.
    const bool zero = d.digits.find_first_not_of('0') == std::string::npos;

    std::string integer;
    std::string fraction;
    for (int i = 0; i < static_cast<int>(d.digits.size()); ++i) {
        if (i < d.point)
            integer.push_back(d.digits[static_cast<std::size_t>(i)]);
        else
            fraction.push_back(d.digits[static_cast<std::size_t>(i)]);
    }
    // Restores the zeros stripped from whole numbers: 1200 is held as "12" with point 4 and needs
    // two more.
    if (d.point > static_cast<int>(d.digits.size()))
        integer.append(static_cast<std::size_t>(d.point) - d.digits.size(), '0');
    // Puts back the zeros between the point and the first digit: 0.05 is held as "5" with point
    // -1, so the fraction becomes "05".
    if (d.point < 0 && !fraction.empty())
        fraction.insert(0, static_cast<std::size_t>(-d.point), '0');
    if (zero) {
        integer.clear();
        fraction.clear();
    }
    if (static_cast<int>(integer.size()) < p.minInteger)
        integer.insert(0, static_cast<std::size_t>(p.minInteger) - integer.size(), '0');
    // Optional places lose their zeros, including those left by a rounding carry: 9.996 with
    // "0.##" rounds to 10.00 and shows "10".
    while (static_cast<int>(fraction.size()) > p.minFraction && !fraction.empty() &&
           fraction.back() == '0')
        fraction.pop_back();
    if (static_cast<int>(fraction.size()) < p.minFraction)
        fraction.append(static_cast<std::size_t>(p.minFraction) - fraction.size(), '0');

    std::string out;
    // The minus goes before the prefix text, not next to the digits.
    if (value < 0 && !zero)
        out.push_back('-');
    out += p.prefix;
    out += p.grouping ? Grouped(integer, seps.group) : integer;
    if (!fraction.empty()) {
        out.push_back(seps.decimal);
        out += fraction;
    }
    if (integer.empty() && fraction.empty())
        out.push_back('0');  // "#" on zero
    out += p.suffix;
    return out;
}

// A minus sign would count towards the width, which is why FormatTwoDigits handles negative values
// itself.
void AppendPadded(std::string& out, int value, int width) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

template <class Int>
bool ParseDigits(std::string_view text, Int& out) {
    if (text.empty())
        return false;
    Int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const Int digit = c - '0';
        // Tested before multiplying, because signed overflow is undefined. For a 32-bit int,
        // 214748364 followed by 7 passes since (2147483647 - 7) / 10 is 214748364, but followed by
        // 8 the bound drops to 214748363 and it fails.
        if (value > (std::numeric_limits<Int>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

}  // namespace

std::string FormatN0(std::int64_t value) {
    // Work on the magnitude as unsigned so the most negative value has a magnitude too.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string out = Grouped(std::to_string(magnitude), kIndonesian.group);
    if (value < 0)
        out.insert(out.begin(), '-');
    return out;
}

std::string FormatRupiah(std::int64_t value) {
    std::string n = FormatN0(value);
    // Drops the minus that FormatN0 put first, so that it can stand before the currency mark.
    if (value < 0)
        return "-Rp" + n.substr(1);
    return "Rp" + n;
}

std::string FormatNumber(double value, std::string_view pattern) {
    return Format(value, pattern, kIndonesian);
}
// Kept apart from the double overload so the digits come from the float itself: 0.35f with "0.0"
// is a tie on "35" and gives "0,4", whereas widened to double it lies just under 0.35 and would
// give "0,3".
std::string FormatNumber(float value, std::string_view pattern) {
    return Format(value, pattern, kIndonesian);
}
std::string FormatNumberInvariant(double value, std::string_view pattern) {
    return Format(value, pattern, kInvariant);
}
std::string FormatNumberInvariant(float value, std::string_view pattern) {
    return Format(value, pattern, kInvariant);
}

std::string FormatTwoDigits(int value) {
    std::string out;
    if (value < 0) {
        out.push_back('-');
        // The sign is cut from the text rather than by negating the value, which would overflow
        // for the smallest int.
        const std::string digits = std::to_string(value).substr(1);
        if (digits.size() < 2)
            out.push_back('0');
        return out + digits;
    }
    AppendPadded(out, value, 2);
    return out;
}

std::string_view IndonesianDayName(int dayOfWeek) {
    // The remainder of a negative number is negative in C++, so 7 is added before the second
    // modulo: -1 gives 6, "Sabtu".
    return kDayNames[((dayOfWeek % 7) + 7) % 7];
}
std::string_view IndonesianShortDayName(int dayOfWeek) {
    return kShortDayNames[((dayOfWeek % 7) + 7) % 7];
}
std::string_view IndonesianMonthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : std::string_view{};
}
std::string_view IndonesianShortMonthName(int month) {
    return month >= 1 && month <= 12 ? kShortMonthNames[month - 1] : std::string_view{};
}

std::string FormatDate(const DateTime& value, std::string_view pattern) {
    // No reserve: a clock or a date fits the string's own buffer, and the HUD formats one
    // every game minute.
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            const std::size_t end = pattern.find('\'', i + 1);
            // An unclosed quote takes the rest of the pattern as literal text. Two adjacent quotes
            // produce nothing.
            const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
            out += pattern.substr(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // A run of one repeated letter is a single field, so its length picks the form and the
        // whole run is consumed at the end of the loop.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        switch (c) {
            case 'd':
                if (run >= 4)
                    out += IndonesianDayName(value.DayOfWeek());
                else if (run == 3)
                    out += IndonesianShortDayName(value.DayOfWeek());
                else
                    AppendPadded(out, value.Day(), static_cast<int>(run));
                break;
            case 'M':
                if (run >= 4)
                    out += IndonesianMonthName(value.Month());
                else if (run == 3)
                    out += IndonesianShortMonthName(value.Month());
                else
                    AppendPadded(out, value.Month(), static_cast<int>(run));
                break;
            case 'y':
                // Short runs keep the last two digits of the year: 2005 gives "05" for "yy" and
                // "5" for "y". Longer runs write the full year, padded to the run length.
                if (run <= 2)
                    AppendPadded(out, value.Year() % 100, static_cast<int>(run));
                else
                    AppendPadded(out, value.Year(), static_cast<int>(run));
                break;
            case 'H':
                AppendPadded(out, value.Hour(), run >= 2 ? 2 : 1);
                break;
            case 'm':
                AppendPadded(out, value.Minute(), run >= 2 ? 2 : 1);
                break;
            case 's':
                AppendPadded(out, value.Second(), run >= 2 ? 2 : 1);
                break;
            // Letters without a case pass through unchanged, but literal words containing d, M, y,
            // H, m or s must be quoted.
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

bool TryParseDigits(std::string_view text, int& out) {
    return ParseDigits(text, out);
}
bool TryParseDigits(std::string_view text, std::int64_t& out) {
    return ParseDigits(text, out);
}

std::string ToUpperInvariant(std::string_view text) {
    std::string out(text);
    // Compares plain ASCII ranges instead of using the locale, so bytes of multi-byte UTF-8
    // characters never match.
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace engine
