/*
 * Keeps one list of named hooks per phase, sorted at each registration so that running and listing
 * need no sorting. The name is the key for replacing and removing a hook. Running isolates
 * failures by catching exceptions around each call.
 */
#include "engine/core/Boot.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Hook {
    std::string name;
    int order;
    std::function<void()> fn;
};

std::vector<Hook>& Hooks(BootPhase phase) {
    // Indexed by the enum value, so the size must cover each BootPhase. Being function-local, the
    // lists are constructed on first use, even by a static registrar in another source file.
    static std::vector<Hook> hooks[3];
    return hooks[static_cast<int>(phase)];
}

void SortHooks(std::vector<Hook>& hooks) {
    std::sort(hooks.begin(), hooks.end(), [](const Hook& a, const Hook& b) {
        if (a.order != b.order)
            return a.order < b.order;
        // Names are unique within a phase, so this tie-break leaves no equal hooks and an unstable
        // sort gives one fixed order.
        return a.name < b.name;
    });
}

}  // namespace

void Boot::Register(BootPhase phase, std::string name, std::function<void()> hook, int order) {
    auto& hooks = Hooks(phase);
    for (Hook& h : hooks) {
        if (h.name == name) {
            h.order = order;
            h.fn = std::move(hook);
            SortHooks(hooks);
            return;
        }
    }
    hooks.push_back({std::move(name), order, std::move(hook)});
    SortHooks(hooks);
}

bool Boot::Unregister(BootPhase phase, const std::string& name) {
    return std::erase_if(Hooks(phase), [&](const Hook& h) { return h.name == name; }) > 0;
}

void Boot::Run(BootPhase phase) {
    // A copy: hooks may register others (they run at the next Run of that phase).
    const std::vector<Hook> hooks = Hooks(phase);
    for (const Hook& h : hooks) {
        // Calling an empty std::function would throw.
        if (!h.fn)
            continue;
        try {
            h.fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Start-up hook failed: ") + e.what(), h.name);
        } catch (...) {
            Log::Error("Start-up hook failed", h.name);
        }
    }
}

std::vector<std::string> Boot::Names(BootPhase phase) {
    std::vector<std::string> names;
    for (const Hook& h : Hooks(phase))
        names.push_back(h.name);
    return names;
}

}  // namespace engine
