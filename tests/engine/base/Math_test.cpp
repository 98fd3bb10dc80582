/*
 * Checks the engine's math: rounding, scalar helpers, smoothed motion, vectors and quaternions.
 * Results that must be exact are compared with EXPECT_EQ, and those that gather rounding error get
 * a tolerance. SmoothDamp keeps its velocity in a variable of the caller, so its tests carry that
 * variable from step to step. Rotations are mostly judged by where they send a vector, because
 * different angles can describe the same turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Math.h"

namespace engine {
namespace {

// Compares component by component, so a failure shows which axis is off. The tolerance applies to
// each axis, not to the distance.
void ExpectNear(Vec3 want, Vec3 got, float tol = 1e-4f) {
    EXPECT_NEAR(want.x, got.x, tol);
    EXPECT_NEAR(want.y, got.y, tol);
    EXPECT_NEAR(want.z, got.z, tol);
}

// The -0 in the table is an integer zero without a sign, and == treats both zeros as equal, so the
// sign of a zero result isn't checked here.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in, out;
    } cases[] = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, -0},   {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-83.5, -84}, {100.5, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, RoundHalfEven(c.in)) << c.in;
    // The int form must not overflow on conversion: values out of range stop at the int limits,
    // and NaN becomes 0.
    const struct {
        double in;
        int out;
    } ints[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {1e12, std::numeric_limits<int>::max()},
        {-1e12, std::numeric_limits<int>::min()},
        {std::nan(""), 0},
    };
    for (const auto& c : ints)
        EXPECT_EQ(c.out, RoundHalfEvenInt(c.in)) << c.in;
}

// FlooredMod takes the sign of the divisor, unlike the % operator. -1 mod 5 is 4, and 6 mod -5 is
// -4, since 6 - (-5)(-2) = -4.
TEST(Scalars, ModClampLerp) {
    const struct {
        int a, n, out;
    } mods[] = {{7, 5, 2}, {-1, 5, 4},  {-5, 5, 0},  {-6, 5, 4},
                {0, 3, 0}, {6, -5, -4}, {-7, -5, -2}};
    for (const auto& m : mods) {
        EXPECT_EQ(m.out, FlooredMod(m.a, m.n)) << m.a << " mod " << m.n;
        EXPECT_EQ(m.out, FlooredMod(std::int64_t{m.a}, std::int64_t{m.n}));
    }
    // An angle of -10 degrees wraps to 350, which makes this form fit for angles.
    EXPECT_FLOAT_EQ(350.0f, FlooredMod(-10.0f, 360.0f));
    EXPECT_DOUBLE_EQ(0.5, FlooredMod(-1.5, 2.0));

    EXPECT_EQ(5, Clamp(9, 0, 5));
    EXPECT_EQ(0, Clamp(-3, 0, 5));
    EXPECT_EQ(1.0f, Clamp01(3.0f));
    EXPECT_EQ(0.0f, Clamp01(-3.0f));
    EXPECT_FLOAT_EQ(7.5f, Lerp(5.0f, 10.0f, 0.5f));
    // The factor 2 is held to 1, so Lerp doesn't go past its end.
    EXPECT_FLOAT_EQ(10.0f, Lerp(5.0f, 10.0f, 2.0f));
    EXPECT_FLOAT_EQ(0.25f, InverseLerp(10.0f, 20.0f, 12.5f));
    // Equal ends would mean dividing zero by zero; the answer is 0 instead.
    EXPECT_FLOAT_EQ(0.0f, InverseLerp(3.0f, 3.0f, 3.0f));
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
}

TEST(Scalars, MoveTowardsAndSmoothStep) {
    EXPECT_EQ(3.0f, MoveTowards(1.0f, 10.0f, 2.0f));
    EXPECT_EQ(10.0f, MoveTowards(9.5f, 10.0f, 2.0f));  // lands exactly
    EXPECT_EQ(-1.0f, MoveTowards(1.0f, -10.0f, 2.0f));
    // The target is 10 away, so a step of 5 covers half of each component. The limit applies to
    // the length of the move and not to each axis.
    EXPECT_EQ(Vec2(3.0f, 4.0f), MoveTowards(Vec2{}, Vec2{6.0f, 8.0f}, 5.0f));
    // The remaining distance is about 1.41, less than the step, so the result is the target
    // itself.
    EXPECT_EQ(Vec2(6.0f, 8.0f), MoveTowards(Vec2{5.0f, 7.0f}, Vec2{6.0f, 8.0f}, 5.0f));

    EXPECT_FLOAT_EQ(0.0f, SmoothStep(0.0f, 1.0f, -1.0f));
    EXPECT_FLOAT_EQ(0.5f, SmoothStep(0.0f, 1.0f, 0.5f));
    // 3t² - 2t³ with t = 0.25 is 0.1875 - 0.03125 = 0.15625. The third argument is the factor and
    // the first two are the ends of the result.
    EXPECT_FLOAT_EQ(0.15625f, SmoothStep(0.0f, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(20.0f, SmoothStep(10.0f, 20.0f, 1.5f));
}

// Runs the damping from rest with rising and falling targets, with a speed limit, and with a time
// step five times the smooth time, where a naive integration would overshoot.
TEST(SmoothDamp, SettlesOnTheTargetWithoutOvershoot) {
    const struct {
        float from, to, smoothTime, maxSpeed, dt;
    } cases[] = {
        {0.0f, 10.0f, 0.12f, std::numeric_limits<float>::infinity(), 1.0f / 60.0f},
        {5.0f, -3.0f, 0.5f, std::numeric_limits<float>::infinity(), 0.02f},
        {0.0f, 10.0f, 0.3f, 2.0f, 0.05f},
        {0.0f, 1.0f, 0.1f, 100.0f, 0.5f},  // big step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        float x = c.from;
        float v = 0.0f;
        // Multiplying by the direction lets the same two inequalities serve rising and falling
        // motion.
        const float dir = c.to > c.from ? 1.0f : -1.0f;
        for (int i = 0; i < 2000; ++i) {
            const float prev = x;
            x = SmoothDamp(x, c.to, v, c.smoothTime, c.maxSpeed, c.dt);
            EXPECT_LE((x - c.to) * dir, 0.0f) << "overshoot at step " << i;
            EXPECT_GE((x - prev) * dir, -1e-6f) << "moved back at step " << i;
            if (std::isfinite(c.maxSpeed)) {
                // For the row with limit 2 and step 0.05 that is at most 0.1 per step; the extra
                // one percent absorbs float error.
                EXPECT_LE(std::fabs(x - prev), c.maxSpeed * c.dt * 1.01f);
            }
        }
        EXPECT_NEAR(c.to, x, 1e-3f);
    }
    // The published closed form, one step: 0 -> 10, smooth time 1, 0.1 s.
    float v = 0.0f;
    EXPECT_NEAR(0.172637f, SmoothDamp(0.0f, 10.0f, v, 1.0f, 0.1f), 1e-5f);
    // The velocity left behind is as much a result as the position, since the next call starts
    // from it.
    EXPECT_NEAR(3.275790f, v, 1e-5f);
    // A zero step leaves everything as it is.
    v = 1.0f;
    EXPECT_EQ(4.0f, SmoothDamp(4.0f, 10.0f, v, 0.2f, 0.0f));
    EXPECT_EQ(1.0f, v);
}

// Motion along x alone must match the scalar version, and the idle axis must stay at exactly zero.
TEST(SmoothDamp, VectorFormFollowsTheSamePath) {
    Vec2 p{0.0f, 0.0f};
    Vec2 vel{};
    float x = 0.0f;
    float vx = 0.0f;
    for (int i = 0; i < 30; ++i) {
        p = SmoothDamp(p, Vec2{10.0f, 0.0f}, vel, 0.3f, 1.0f / 30.0f);
        x = SmoothDamp(x, 10.0f, vx, 0.3f, 1.0f / 30.0f);
        EXPECT_NEAR(x, p.x, 1e-4f);
        EXPECT_EQ(0.0f, p.y);
    }
    Vec3 q{};
    Vec3 qv{};
    // 600 steps of 1/60 are ten seconds, many times the smooth time of 0.12, so the value has
    // settled.
    for (int i = 0; i < 600; ++i)
        q = SmoothDamp(q, Vec3{1.0f, 2.0f, 3.0f}, qv, 0.12f, 1.0f / 60.0f);
    ExpectNear({1.0f, 2.0f, 3.0f}, q, 1e-3f);
}

TEST(Vec2, Arithmetic) {
    const Vec2 a{3.0f, 4.0f};
    EXPECT_EQ(5.0f, a.Magnitude());
    EXPECT_EQ(Vec2(0.6f, 0.8f), a.Normalized());
    // A zero vector has no direction; it stays zero and doesn't become NaN.
    EXPECT_EQ(Vec2(), Vec2().Normalized());
    EXPECT_EQ(Vec2(4.0f, 6.0f), a + Vec2(1.0f, 2.0f));
    EXPECT_EQ(Vec2(2.0f, 2.0f), a - Vec2(1.0f, 2.0f));
    EXPECT_EQ(Vec2(6.0f, 8.0f), a * 2.0f);
    EXPECT_EQ(Vec2(6.0f, 8.0f), 2.0f * a);
    EXPECT_EQ(Vec2(1.5f, 2.0f), a / 2.0f);
    EXPECT_EQ(11.0f, Dot(a, Vec2(1.0f, 2.0f)));
    EXPECT_EQ(5.0f, Distance(a, Vec2()));
    EXPECT_EQ(Vec2(2.0f, 3.0f), Lerp(Vec2(1.0f, 2.0f), a, 0.5f));
    // Equality is exact, so even 0.0001 makes a difference. Use Approximately for computed values.
    EXPECT_NE(a, Vec2(3.0f, 4.0001f));
    EXPECT_TRUE(Approximately(Vec2(0.1f + 0.2f, 0.0f), Vec2(0.3f, 0.0f)));
}

// Angles are in degrees, and a quarter turn about y takes forward to right. The last row has no z
// turn: x takes up to forward, then y takes forward to right.
TEST(Quat, EulerFollowsZThenXThenY) {
    const struct {
        Vec3 euler, in, out;
    } cases[] = {
        {{0, 90, 0}, Vec3::Forward(), Vec3::Right()},
        {{90, 0, 0}, Vec3::Forward(), Vec3::Down()},
        {{0, 0, 90}, Vec3::Right(), Vec3::Up()},
        {{0, 180, 0}, Vec3::Right(), Vec3::Left()},
        // z first (right -> up), then x (up -> forward), then y (forward -> right).
        {{90, 90, 90}, Vec3::Right(), Vec3::Right()},
        {{90, 90, 0}, Vec3::Up(), Vec3::Right()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(c.out, Quat::Euler(c.euler) * c.in);
    }
}

TEST(Quat, EulerAnglesReadBack) {
    // All the x angles stay short of straight up or down, where the triple would no longer be
    // unique. Results come back in the range from 0 to 360, so 350 must not return as -10.
    const Vec3 angles[] = {{10, 20, 30}, {350, 45, 0}, {30, 200, 300}, {0, 0, 0}, {80, 270, 5}};
    for (const Vec3& e : angles) {
        const Quat q = Quat::Euler(e);
        const Vec3 back = q.EulerAngles();
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(e, back, 1e-2f);
    }
    // Straight down: the rotation, not the triple, must survive.
    const Quat down = Quat::Euler(90, 30, 20);
    // With x at 90 the y and z turns share one axis, so many pairs give the same rotation. Two
    // rotated axes are compared, which is enough to fix the whole rotation.
    const Quat again = Quat::Euler(down.EulerAngles());
    ExpectNear(down * Vec3::Right(), again * Vec3::Right());
    ExpectNear(down * Vec3::Up(), again * Vec3::Up());
}

TEST(Quat, FromToLookAndSlerp) {
    // The lengths vary on purpose, as the functions must normalize their input themselves.
    const Vec3 dirs[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 2, 3}, {-4, 0.5f, 2}};
    for (const Vec3& from : dirs) {
        for (const Vec3& to : dirs) {
            ExpectNear(to.Normalized(), Quat::FromToRotation(from, to) * from.Normalized());
            // When from equals to, the target is exactly opposite. The cross product is then zero
            // and gives no axis, so some perpendicular one has to be chosen. Rotating the negated
            // start must land on the original target.
            ExpectNear(to.Normalized(), Quat::FromToRotation(from, -to) * -from.Normalized());
        }
        const Quat look = Quat::LookRotation(from);
        ExpectNear(from.Normalized(), look * Vec3::Forward());
        const Vec3 up = look * Vec3::Up();
        EXPECT_NEAR(0.0f, Dot(up, from.Normalized()), 1e-4f);
        // Looking straight up or down leaves no upward part to test, so such directions skip this
        // check.
        if (std::fabs(from.Normalized().y) < 0.99f) {
            EXPECT_GT(up.y, 0.0f);
        }
        ExpectNear(Vec3::Right(), (look.Inverse() * look) * Vec3::Right());
    }
    const Quat a = Quat::Identity();
    const Quat b = Quat::Euler(0, 90, 0);
    ExpectNear(Quat::Euler(0, 45, 0) * Vec3::Forward(), Slerp(a, b, 0.5f) * Vec3::Forward());
    // The factor 3 is held to 1 and gives the end rotation.
    ExpectNear(b * Vec3::Forward(), Slerp(a, b, 3.0f) * Vec3::Forward());
    EXPECT_NEAR(90.0f, Angle(a, b), 1e-3f);
    // The right-hand turn comes first, and 60 + 30 degrees about y makes the quarter turn. The
    // axis of length 2 must act like a unit axis.
    ExpectNear(Vec3::Right(), Quat::AngleAxis(30, Vec3::Up()) *
                                  (Quat::AngleAxis(60, {0, 2, 0}) * Vec3::Forward()));
    // A zero axis defines no turn, so the result is the identity.
    EXPECT_EQ(Quat::Identity().w, Quat::AngleAxis(45, Vec3()).w);
}

}  // namespace
}  // namespace engine
