// A record described once by its field table: written in table order, read by key with each
// field's presence rule, checked by its rules, compared as saved.
#include "engine/base/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tabletest {

struct Part {
    int level = 1;
    // The field table of this type has no check of its own, so this is the only rule that can
    // break a Part. The rules test below reaches it through the "part" field of Sample.
    bool IsValid() const { return level >= 0; }
    friend bool operator==(const Part&, const Part&) = default;
};

// Overloads are told apart by the tag argument alone. Part is a template argument of the tag, so
// argument-dependent lookup can find this function in Part's namespace; keep the two together.
constexpr auto Fields(engine::RecordOf<Part>) {
    return engine::FieldList(engine::Field{"level", &Part::level});
}

// The list starts with 7 in it, so a test can tell an untouched default from a list that was read
// or emptied.
struct Inner {
    std::vector<int> items{7};
    friend bool operator==(const Inner&, const Inner&) = default;
};

constexpr auto Fields(engine::RecordOf<Inner>) {
    return engine::FieldList(engine::Field{"items", &Inner::items}.Required());
}

// Gives the tests one member for each kind of table entry: checked, wide, shortest, saturating,
// not null, null is new and required. The defaults differ from zero or empty in most members, so a
// value that was overwritten by mistake shows.
struct Sample {
    int count = 3;
    double seconds = 1.5;
    float wide = 0.25f;
    float volume = 0.65f;
    engine::Vec2 where{1.0f, 2.0f};
    engine::Vec2 point{0.0f, 0.0f};
    std::string name = "x";
    std::string note = "n";
    Part part;
    // Starts at 5 while a new Part has level 1, which separates "kept the record's value" from
    // "started anew".
    Part optionalPart{5};
    Inner inner;
    std::vector<Part> parts;
    // Set by reading when the required part is missing. It has no key in the table, so it is
    // neither written nor compared.
    bool innerMissing = false;
    int unsaved = 9;  // not in the table
};

// The order of the entries is the order of the keys in the written text, so moving one changes
// saved output. The number given to Message is a rank: part, with 1, is reported before count,
// with 2, although count comes first in the table.
constexpr auto Fields(engine::RecordOf<Sample>) {
    using S = Sample;
    return engine::FieldList(
        engine::Field{"count", &S::count}.Check(engine::AtLeast{0}).Message("count broke", 2),
        engine::Field{"seconds", &S::seconds}.Check(engine::InRange{0.0, 10.0}),
        engine::Field{"wide", &S::wide},
        engine::Field{"volume", &S::volume}.Shortest().Saturating(),
        engine::Field{"where", &S::where}, engine::Field{"point", &S::point}.Wide(),
        engine::Field{"name", &S::name}, engine::Field{"note", &S::note}.NotNull(),
        engine::Field{"part", &S::part}.Message("part broke", 1),
        engine::Field{"optionalPart", &S::optionalPart}.NullIsNew(),
        engine::Field{"inner", &S::inner}.Required(&S::innerMissing),
        engine::Field{"parts", &S::parts}.NullIsNew());
}

}  // namespace tabletest

namespace engine {
namespace {

using tabletest::Sample;

// Starts from a default Sample, so whatever the text leaves out can be checked against the
// defaults. The report is optional.
Sample Read(const char* text, ReadReport* report = nullptr) {
    Sample s;
    ReadRecord(Json::parse(text), s, report);
    return s;
}

// The same 0.1f is put in four places to show the float forms. A plain float and a Wide vector are
// written with the digits of the widened double, 0.10000000149011612; a Shortest float and a plain
// vector are written as 0.1.
TEST(JsonRecordTest, WritesEveryFieldInTableOrderWithItsFloatForm) {
    Sample s;
    s.wide = 0.1f;
    s.volume = 0.1f;
    s.where = {0.1f, -2.675f};
    s.point = {0.1f, 0.5f};
    s.parts = {{2}};
    EXPECT_EQ(Json(s).dump(),
              R"({"count":3,"seconds":1.5,"wide":0.10000000149011612,"volume":0.1,)"
              R"("where":{"x":0.1,"y":-2.675},"point":{"x":0.10000000149011612,"y":0.5},)"
              R"("name":"x","note":"n","part":{"level":1},"optionalPart":{"level":5},)"
              R"("inner":{"items":[7]},"parts":[{"level":2}]})");
    // Both forms must read back to the identical float, so the short text loses nothing.
    const Sample back = Json::parse(Json(s).dump()).get<Sample>();
    EXPECT_TRUE(FieldsEqual(back, s));
    EXPECT_EQ(back.where.y, -2.675f);
    EXPECT_EQ(back.point.x, 0.1f);
}

TEST(JsonRecordTest, MissingKeysKeepTheirValuesAndUnknownKeysAreIgnored) {
    const Sample s = Read(R"({"count": 8, "somethingNew": [1], "part": {}})");
    EXPECT_EQ(s.count, 8);
    EXPECT_EQ(s.name, "x");
    EXPECT_EQ(s.part.level, 1);  // a nested record starts from its own new values
    // An absent key keeps the record's 5, whereas an explicit null would give a new part with
    // level 1.
    EXPECT_EQ(s.optionalPart.level, 5);
}

// What null means, field by field.
TEST(JsonRecordTest, NullReadsByEachFieldsPresence) {
    ReadReport report;
    const Sample s = Read(R"({"seconds": null, "name": null, "optionalPart": null, "parts": null,
                             "inner": {"items": [1, null]}})",
                          &report);
    EXPECT_TRUE(std::isnan(s.seconds));
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.optionalPart.level, 1);  // a new part, not the record's 5
    EXPECT_TRUE(s.parts.empty());
    // A null deep inside a required part marks the part, by its key and by the record's flag.
    EXPECT_TRUE(s.innerMissing);
    EXPECT_TRUE(report.Has("inner"));
    // Neither the 1 read before the null nor the default 7 is left behind.
    EXPECT_TRUE(s.inner.items.empty());

    // Control case: the same key with good contents must set neither the flag nor the report.
    ReadReport none;
    EXPECT_FALSE(Read(R"({"inner": {"items": [1]}})", &none).innerMissing);
    EXPECT_FALSE(none.Any());
    ReadReport whole;
    EXPECT_TRUE(Read(R"({"inner": null})", &whole).innerMissing);
    EXPECT_TRUE(whole.Has("inner"));
}

// Numbers aren't rounded or parsed from strings to fit the field. Null is refused where the entry
// gives it no meaning, as for count, where and part, and where NotNull forbids it. 1e39 is above
// the largest float, about 3.4e38, so a float without Saturating throws.
TEST(JsonRecordTest, WrongShapesThrow) {
    for (const char* text :
         {"[]", "5", R"({"count": 1.5})", R"({"count": "3"})", R"({"count": null})",
          R"({"note": null})", R"({"part": null})", R"({"part": [1]})", R"({"where": 3})",
          R"({"where": null})", R"({"parts": [5]})", R"({"parts": [null]})",
          R"({"parts": {"level": 1}})", R"({"wide": 1e39})", R"({"inner": {"items": [1.5]}})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Read(text), JsonShapeError);
    }
}

TEST(JsonRecordTest, SaturatingFloatsReadBeyondTheRangeAsInfinity) {
    EXPECT_EQ(Read(R"({"volume": 1e39})").volume, std::numeric_limits<float>::infinity());
    EXPECT_EQ(Read(R"({"volume": -1e39})").volume, -std::numeric_limits<float>::infinity());
}

// FieldsHold and FirstBrokenMessage answer different questions. A null message doesn't mean that
// the record holds, since a rule without a message can be the broken one.
TEST(FieldTableTest, RulesComeFromChecksOwnValidityAndRanks) {
    Sample s;
    EXPECT_TRUE(FieldsHold(s));
    EXPECT_EQ(FirstBrokenMessage(s), nullptr);

    // NaN must count as outside the range 0 to 10, though both of its comparisons with the bounds
    // are false.
    s.seconds = std::nan("");
    EXPECT_FALSE(FieldsHold(s));
    EXPECT_EQ(FirstBrokenMessage(s), nullptr);  // that rule has no message of its own

    s = Sample{};
    s.count = -1;
    EXPECT_STREQ(FirstBrokenMessage(s), "count broke");
    // Now two rules are broken at once, and the lower rank wins.
    s.part.level = -1;  // Part::IsValid, ranked before count
    EXPECT_STREQ(FirstBrokenMessage(s), "part broke");
    s.count = 0;
    EXPECT_STREQ(FirstBrokenMessage(s), "part broke");
}

TEST(FieldTableTest, EqualityComparesSavedFieldsOnly) {
    Sample a;
    Sample b;
    b.unsaved = 1;
    b.innerMissing = true;
    EXPECT_TRUE(FieldsEqual(a, b));
    // NaN is unequal to itself under ==, so a plain member comparison would call these two records
    // different.
    a.seconds = b.seconds = std::nan("");  // both written as null
    EXPECT_TRUE(FieldsEqual(a, b));
    b.parts.push_back({});
    EXPECT_FALSE(FieldsEqual(a, b));
    // Makes the records equal again, so that the next check depends on where.y alone.
    b.parts.clear();
    b.where.y = 2.5f;
    EXPECT_FALSE(FieldsEqual(a, b));
}

}  // namespace
}  // namespace engine
