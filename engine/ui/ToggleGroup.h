#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; unless allowSwitchOff, the one that is on cannot be
// switched off by tapping it.
class ToggleGroup : public UiBehaviour {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other)
        : UiBehaviour(other), allowSwitchOff(other.allowSwitchOff) {}
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<ToggleGroup>(*this);
    }

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& t, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
