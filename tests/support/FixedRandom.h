#pragma once
// A random source for rules tests: every draw is the same fraction `value` of its range, so a
// test picks the outcome it means (0 the first choice, just under 1 the last). A test may
// change `value` between draws.

#include "engine/base/Random.h"

namespace kv_test {

class FixedRandom final : public engine::IRandom {
public:
    explicit FixedRandom(double draw) : value(draw) {}
    double NextDouble() override { return value; }

    double value;
};

}  // namespace kv_test
