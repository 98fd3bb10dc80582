/*
 * Provides components that write their hooks into a list owned by the test, and a filter to read
 * that list back. Recorder tags entries with the hook name, Updater writes just its tag to show
 * execution order, and Only picks one hook out of a Recorder's entries. The components keep a
 * pointer to the list, so it must outlive them.
 */
#pragma once
// Small components shared by the engine core tests.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace enginetest {

using Events = std::vector<std::string>;

// Appends "<tag>:<Hook>" for every hook it gets.
class Recorder : public engine::Component {
public:
    Recorder(Events& events, std::string tag) : events_(&events), tag_(std::move(tag)) {}
    // Copies the pointer, so a clone writes to the same list under the same tag until SetTag
    // changes it.
    Recorder(const Recorder&) = default;

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Add(focus ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Add("Quit"); }
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<Recorder>(*this);
    }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

private:
    void Add(const char* hook) { events_->push_back(tag_ + ":" + hook); }
    Events* events_;
    std::string tag_;
};

// Only Update: its tag, in update order.
class Updater : public engine::Component {
public:
    Updater(Events& events, std::string tag, int order) : events_(&events), tag_(std::move(tag)) {
        // Set in the constructor, so the order is in place before the first hook.
        SetExecutionOrder(order);
    }
    void Update() override { events_->push_back(tag_); }
    // The prefix keeps these entries apart from those of Update.
    void LateUpdate() override { events_->push_back("late " + tag_); }

private:
    Events* events_;
    std::string tag_;
};

// Keeps only the events that match a hook, e.g. Only(events, "Update").
inline Events Only(const Events& events, const std::string& hook) {
    Events out;
    for (const auto& e : events) {
        // The length is checked first so the positions below cannot wrap around. The colon test
        // rejects longer hook names: for "Update", "x:LateUpdate" has an "e" in that place.
        if (e.size() > hook.size() + 1 &&
            e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
            e[e.size() - hook.size() - 1] == ':')
            out.push_back(e);
    }
    return out;
}

}  // namespace enginetest
