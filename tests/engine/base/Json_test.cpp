/*
 * Checks the JSON layer through a record with hand-written converters: to_json builds the object,
 * dump turns it into text, TryParseJson reads the text and from_json fills a record key by key.
 * Most tests either send a Record along that whole path and compare, or feed text straight to the
 * reading half. Bad text is reported by a false result, while valid text of the wrong shape throws
 * JsonShapeError when the record is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace jsontest {

// Saved as its number, so changing a value here changes what existing text means; the tests rely
// on Engine being 2.
enum class Kind { Tyre = 0, Carburettor = 1, Engine = 2 };

// Nearly every default is something other than zero or empty, so a key that was skipped can be
// told from one that was read as zero.
struct Record {
    std::string name = "default";
    double seconds = 1.5;
    float meter = 0.25f;
    std::int64_t ticks = 7;
    std::uint64_t big = 0;
    int count = 3;
    bool flag = true;
    Kind kind = Kind::Tyre;
    engine::Vec2 position{1.0f, 2.0f};
    std::vector<int> list{1, 2};
};

// The key order here is the order in the text, which a test compares as a whole string. JsonFloat
// keeps the float short: without it 0.1f would be widened to double and written with the extra
// digits. The enum is cast so that it is written as a plain number.
void to_json(engine::Json& j, const Record& r) {
    j = engine::Json{{"name", r.name},
                     {"seconds", r.seconds},
                     {"meter", engine::JsonFloat(r.meter)},
                     {"ticks", r.ticks},
                     {"big", r.big},
                     {"count", r.count},
                     {"flag", r.flag},
                     {"kind", static_cast<int>(r.kind)},
                     {"position", r.position},
                     {"list", r.list}};
}

// ReadKey leaves the member alone when its key is absent, so the defaults of the record passed in
// survive. Reading goes by name, so the order of these calls need not match the text.
void from_json(const engine::Json& j, Record& r) {
    engine::ReadKey(j, "name", r.name);
    engine::ReadKey(j, "seconds", r.seconds);
    engine::ReadKey(j, "meter", r.meter);
    engine::ReadKey(j, "ticks", r.ticks);
    engine::ReadKey(j, "big", r.big);
    engine::ReadKey(j, "count", r.count);
    engine::ReadKey(j, "flag", r.flag);
    engine::ReadKey(j, "kind", r.kind);
    engine::ReadKey(j, "position", r.position);
    engine::ReadKey(j, "list", r.list);
}

// Has only a reader, as it serves just to place a Record one level down.
struct Outer {
    Record inner;
};

void from_json(const engine::Json& j, Outer& o) {
    engine::ReadKey(j, "inner", o.inner);
}

}  // namespace jsontest

namespace engine {
namespace {

using jsontest::Kind;
using jsontest::Record;

// Goes through real text and not just the Json value, so number printing and parsing are both
// covered. The parse check is an EXPECT because gtest's ASSERT macros can't be used in a function
// that returns a value.
Record RoundTrip(const Record& r) {
    const std::string text = Json(r).dump();
    Json parsed;
    EXPECT_TRUE(TryParseJson(text, parsed)) << text;
    return parsed.get<Record>();
}

// Uses the extremes of each type: the smallest subnormal, the largest finite value, negative zero
// and values with no exact binary form. All comparisons are exact.
TEST(Json, NumbersRoundTripExactly) {
    const double doubles[] = {0.1,
                              1e-300,
                              123456.789,
                              5e-324,
                              1.7976931348623157e308,
                              -0.0,
                              1.0 / 3.0,
                              2.675,
                              86400.0 * 365 * 30 + 0.0000001};
    for (double d : doubles) {
        Record r;
        r.seconds = d;
        const Record back = RoundTrip(r);
        EXPECT_EQ(d, back.seconds) << d;
        // Needed besides the equality check, since -0.0 == 0.0 is true and a lost sign would go
        // unnoticed.
        EXPECT_EQ(std::signbit(d), std::signbit(back.seconds)) << d;
    }
    const float floats[] = {0.1f, 1e-45f, 3.4028235e38f, 16777217.0f, -2.675f, 1.0f / 3.0f};
    for (float f : floats) {
        Record r;
        r.meter = f;
        EXPECT_EQ(f, RoundTrip(r).meter) << f;
    }
    // 2^53 + 1 is the first positive integer that a double can't hold, so it would come back
    // changed if integers were passed through double.
    const std::int64_t ints[] = {std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max(),
                                 (std::int64_t{1} << 53) + 1, -1, 0};
    for (std::int64_t i : ints) {
        Record r;
        r.ticks = i;
        EXPECT_EQ(i, RoundTrip(r).ticks) << i;
    }
    Record r;
    // Twice the int64 range, so this field has to be read as unsigned.
    r.big = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(r.big, RoundTrip(r).big);
}

TEST(Json, FloatsAreWrittenInTheirShortForm) {
    Record r;
    r.meter = 0.1f;
    r.position = {0.3f, -1.25f};
    const std::string text = Json(r).dump();
    // The comma in the searched text matters: it proves that the number ends after 0.1 and doesn't
    // go on as 0.10000000149.
    EXPECT_NE(std::string::npos, text.find("\"meter\":0.1,")) << text;
    EXPECT_NE(std::string::npos, text.find("\"position\":{\"x\":0.3,\"y\":-1.25}")) << text;
}

// Floating-point members keep a decimal point even when whole, so the position shows 1.0 and 2.0,
// while integers are written bare.
TEST(Json, KeysInDeclaredOrder) {
    EXPECT_EQ(
        "{\"name\":\"default\",\"seconds\":1.5,\"meter\":0.25,\"ticks\":7,\"big\":0,"
        "\"count\":3,\"flag\":true,\"kind\":0,\"position\":{\"x\":1.0,\"y\":2.0},"
        "\"list\":[1,2]}",
        Json(Record{}).dump());
}

TEST(Json, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Json j;
    // The text begins with the three bytes of a UTF-8 byte order mark, which parsing must skip.
    ASSERT_TRUE(TryParseJson(
        "\xEF\xBB\xBF{\"count\": 9, \"kind\": 2, \"future\": {\"a\": 1}, \"position\": {\"x\": 5}}",
        j));
    const Record r = j.get<Record>();
    EXPECT_EQ(9, r.count);
    EXPECT_EQ(Kind::Engine, r.kind);
    EXPECT_EQ("default", r.name);
    EXPECT_EQ(1.5, r.seconds);
    // A nested object present in part starts from its own type's defaults.
    EXPECT_EQ((Vec2{5.0f, 0.0f}), r.position);
    EXPECT_EQ((std::vector<int>{1, 2}), r.list);
}

// Nothing is converted to fit: 1.5 isn't cut to 1, the text "9" isn't read as 9, and 1 isn't taken
// for true. Range counts as shape as well: 3000000000 exceeds the int limit of 2147483647, -1
// can't go into an unsigned field, and 1e300 is beyond float.
TEST(Json, WrongShapesThrow) {
    const char* bad[] = {
        R"({"count": "9"})",       R"({"count": 1.5})",     R"({"count": 3000000000})",
        R"({"big": -1})",          R"({"flag": 1})",        R"({"seconds": "1"})",
        R"({"position": [1, 2]})", R"({"list": {"a": 1}})", R"({"name": 5})",
        R"({"meter": 1e300})",     R"({"meter": -1e39})",
    };
    for (const char* text : bad) {
        Json j;
        // Each text is valid JSON, so parsing has to succeed; the error may come only from the
        // conversion on the next line.
        ASSERT_TRUE(TryParseJson(text, j)) << text;
        EXPECT_THROW(j.get<Record>(), JsonShapeError) << text;
    }
    Json j;
    std::string error;
    // Cut-off text gives false and a message instead of an exception.
    EXPECT_FALSE(TryParseJson("{\"count\": ", j, &error));
    EXPECT_FALSE(error.empty());
}

// A nested record in any shape but an object would read as a fresh record with every field
// at its default; it is refused instead. Null is left to the record's own rules.
TEST(Json, ANestedRecordMustBeAnObject) {
    // The array that holds a good record shows that a reader must not look inside for something
    // usable. The throws column keeps accepted and refused shapes side by side.
    struct Case {
        const char* text;
        bool throws;
    } cases[] = {
        {R"({"inner": []})", true},
        {R"({"inner": [{"count": 9}]})", true},
        {R"({"inner": 5})", true},
        {R"({"inner": "x"})", true},
        {R"({"inner": {"count": 9}})", false},
        {R"({"inner": null})", false},
    };
    for (const Case& c : cases) {
        Json j;
        ASSERT_TRUE(TryParseJson(c.text, j)) << c.text;
        if (c.throws) {
            EXPECT_THROW(j.get<jsontest::Outer>(), JsonShapeError) << c.text;
        } else {
            EXPECT_NO_THROW(j.get<jsontest::Outer>()) << c.text;
        }
    }
}

TEST(Json, NotANumberSurvivesAsNaN) {
    Record r;
    r.seconds = std::numeric_limits<double>::quiet_NaN();
    // Infinity comes back as NaN, so its sign and the fact that it was infinite are lost on the
    // way.
    r.meter = std::numeric_limits<float>::infinity();
    const Record back = RoundTrip(r);  // JSON has neither: both are written as null
    EXPECT_TRUE(std::isnan(back.seconds));
    EXPECT_TRUE(std::isnan(back.meter));
    // A null in one field leaves the others as they were written.
    EXPECT_EQ(3, back.count);
}

TEST(Json, StringsHoldingJsonText) {
    Record r;
    // In this raw literal the backslash is a real character. Quotes and backslash must be escaped
    // on writing and restored on reading, and the text must stay a string and not turn into a
    // nested object.
    r.name = R"({"inner": "a\"b", "ü": [1]})";
    EXPECT_EQ(r.name, RoundTrip(r).name);
}

}  // namespace
}  // namespace engine
