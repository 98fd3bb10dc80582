/*
 * Checks the random layer from the seeded generator up to the helpers built on it. The first tests
 * pin exact draws and ranges of SubtractiveRandom, where the result of a draw depends on the seed
 * and on how many draws came before. ScriptedRandom then replaces the source with known doubles,
 * so that the arithmetic of the range helpers can be checked by exact value. The last tests swap
 * the process-wide source, restore it, and check the form and uniqueness of generated ids.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/base/Guid.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

// Day seeds of the workshop job pool: day x 7919 + 104729.
TEST(SubtractiveRandom, ReproducesTheWorkshopJobDraws) {
    SubtractiveRandom day1(112648);
    EXPECT_EQ(3, day1.Next(1, 4));
    EXPECT_EQ(83, day1.Next(100));
    EXPECT_EQ(36, day1.Next(100));
    EXPECT_EQ(47, day1.Next(100));

    // Day 3 by the same formula: 3 x 7919 + 104729 = 128486.
    SubtractiveRandom day3(128486);
    EXPECT_EQ(1, day3.Next(1, 4));
    EXPECT_LT(day3.Next(100), 50);
}

TEST(SubtractiveRandom, SeedSignAndExtremes) {
    // |seed| is what counts, and the smallest int counts as the largest.
    const struct {
        int a, b;
    } same[] = {
        {12345, -12345},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    };
    for (const auto& s : same) {
        SubtractiveRandom a(s.a);
        SubtractiveRandom b(s.b);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(a.Next(), b.Next()) << s.a << " draw " << i;
    }
    // Seeds above 161803398 leave the first state entry negative; draws must still stay in
    // range. Different seeds give different streams.
    for (int seed : {0, 1, 161803398, 161803399, 2000000000, std::numeric_limits<int>::max()}) {
        SubtractiveRandom r(seed);
        // Seed 0 is paired with 1, since seed - 1 would be -1, which by the sign rule is just
        // another spelling of 1.
        SubtractiveRandom other(seed == 0 ? 1 : seed - 1);
        bool differs = false;
        for (int i = 0; i < 1000; ++i) {
            const int v = r.Next();
            ASSERT_GE(v, 0) << seed;
            ASSERT_LT(v, std::numeric_limits<int>::max()) << seed;
            differs |= v != other.Next();
            const double d = r.NextDouble();
            ASSERT_GE(d, 0.0);
            ASSERT_LT(d, 1.0);
            const int k = r.Next(6);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, 6);
            const int m = r.Next(-3, 3);
            ASSERT_GE(m, -3);
            ASSERT_LT(m, 3);
        }
        EXPECT_TRUE(differs) << seed;
    }
    // The span from the smallest to the largest int does not fit in an int, so the range needs
    // wider arithmetic. The upper bound stays exclusive.
    SubtractiveRandom wide(7);
    for (int i = 0; i < 100; ++i) {
        const int v = wide.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(SubtractiveRandom, SameSeedSameStream) {
    SubtractiveRandom a(2024);
    SubtractiveRandom b(2024);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(a.NextDouble(), b.NextDouble());
}

// Returns the scripted values in turn.
class ScriptedRandom final : public IRandom {
public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    // One value is used per call, wrapping at the end of the script. The list must not be empty,
    // or the modulo divides by zero.
    double NextDouble() override { return values_[next_++ % values_.size()]; }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

TEST(IRandom, RangesFromAScriptedSource) {
    // The three values serve the first three ranges as 0, 5 and 9, then the script wraps to 0.0
    // and gives -5. An empty or reversed int range yields its first bound.
    ScriptedRandom s({0.0, 0.5, 0.999999999});
    const struct {
        int a, b, out;
    } ints[] = {
        {0, 10, 0}, {0, 10, 5}, {0, 10, 9}, {-5, -1, -5}, {3, 3, 3}, {5, 2, 5},
    };
    for (const auto& c : ints)
        EXPECT_EQ(c.out, s.Range(c.a, c.b)) << c.a << ".." << c.b;

    ScriptedRandom f({0.0, 0.5, 0.99999999999});
    EXPECT_EQ(2.0f, f.Range(2.0f, 4.0f));
    EXPECT_EQ(3.0f, f.Range(2.0f, 4.0f));
    EXPECT_EQ(4.0f, f.Range(2.0f, 4.0f));  // the upper end is reachable
    EXPECT_EQ(4.0f, f.Range(4.0f, 2.0f));

    // The largest double below 1: the int range must still stop short of its exclusive top, while
    // Value() rounds up to 1.0f on conversion to float.
    ScriptedRandom full({std::nextafter(1.0, 0.0)});
    EXPECT_EQ(std::numeric_limits<int>::max() - 1,
              full.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    EXPECT_EQ(1.0f, full.Value());

    // Each point takes two draws, distance first and then angle as a fraction of a turn. 0.25 is a
    // quarter turn, hence (0, 1); distance 0 gives the centre whatever the angle.
    ScriptedRandom disc({1.0 - 1e-12, 0.25, 0.0, 0.7});
    const Vec2 edge = disc.InsideUnitCircle();
    EXPECT_NEAR(0.0f, edge.x, 1e-5f);
    EXPECT_NEAR(1.0f, edge.y, 1e-5f);
    EXPECT_EQ(Vec2(), disc.InsideUnitCircle());
}

TEST(SharedRandom, CanBeReplacedAndRestored) {
    IRandom& original = SharedRandom();
    ScriptedRandom s({0.25});
    SetSharedRandom(&s);
    EXPECT_EQ(&s, &SharedRandom());
    EXPECT_EQ(2, SharedRandom().Range(0, 8));
    // Null brings the default source back. This must happen before s goes out of scope, because
    // the shared source refers to it.
    SetSharedRandom(nullptr);
    EXPECT_EQ(&original, &SharedRandom());

    // The default source covers its range roughly evenly.
    int buckets[10] = {};
    for (int i = 0; i < 10000; ++i) {
        const double d = SharedRandom().NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ++buckets[static_cast<int>(d * 10)];
    }
    // The mean is 1000 per bucket with a deviation of about 30, so 800 leaves ample room for
    // chance.
    for (int b : buckets)
        EXPECT_GT(b, 800);
    for (int i = 0; i < 1000; ++i)
        EXPECT_LE(SharedRandom().InsideUnitCircle().SqrMagnitude(), 1.0f);
}

TEST(NewGuidN, LowercaseHexVersion4AndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string g = NewGuidN();
        ASSERT_EQ(32u, g.size());
        EXPECT_EQ(std::string::npos, g.find_first_not_of("0123456789abcdef")) << g;
        // Digit 12 holds the UUID version, and digit 16 the variant, whose top bits 10 allow just
        // 8, 9, a and b.
        EXPECT_EQ('4', g[12]) << g;
        EXPECT_NE(std::string::npos, std::string("89ab").find(g[16])) << g;
        seen.insert(g);
    }
    EXPECT_EQ(1000u, seen.size());
}

}  // namespace
}  // namespace engine
