#pragma once
// The five body meters drawn as fills and "87/100" numbers. In the top-down traffic scene it is
// the whole status display; in the side-view scenes the HUD hands it the meters when the status
// block carries one.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kv {

class PlayerVitals;

class PlayerStatusView final : public engine::Component {
public:
    static constexpr int MeterCount = 5;

    std::array<engine::Ref<engine::Image>, MeterCount> fills;
    std::array<engine::Ref<engine::Text>, MeterCount> values;

    const std::array<engine::Ref<engine::Image>, MeterCount>& Fills() const { return fills; }
    void Configure(const std::array<engine::Image*, MeterCount>& bars,
                   const std::array<engine::Text*, MeterCount>& numbers);
    // Writes a fill only when its amount changed and a label only when its number changed.
    void Refresh(const PlayerVitals& vitals);
    // The number last written into a label, -1 before the first.
    std::int32_t LastValue(int index) const { return lastValues_[static_cast<std::size_t>(index)]; }

private:
    std::array<std::int32_t, MeterCount> lastValues_{-1, -1, -1, -1, -1};
};

}  // namespace kv
