// The street at the screens of small and large laptops: no visible control (a button, a marker
// over the street, a panel of the HUD) lies over another one the player can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiRaycast.h"
#include "game/core/life/RentalGameState.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

struct Control {
    engine::GameObject* object;
    engine::Rect rect;
};

bool Related(const engine::GameObject& a, const engine::GameObject& b) {
    return a.IsChildOf(b) || b.IsChildOf(a);
}

// A control counts when the pointer at its centre reaches it: one under a modal window's blocker
// is out of the player's reach, so the window above it covers nothing.
bool Reachable(engine::GameObject& object, const engine::Rect& rect) {
    const engine::UiHit hit = engine::UiRaycast::RaycastTop(rect.center());
    return hit.object != nullptr && (hit.object == &object || hit.object->IsChildOf(object) ||
                                     object.IsChildOf(*hit.object));
}

void CollectPanels(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    if (!object.activeInHierarchy())
        return;
    const auto* image = object.GetComponent<engine::Image>();
    if (image != nullptr && image->isActiveAndEnabled() && image->color.a > 0.0f &&
        image->raycastTarget) {
        out.push_back(&object);
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        CollectPanels(*object.GetChild(i), out);
}

std::vector<Control> VisibleControls(SessionWorld& w) {
    std::vector<engine::GameObject*> objects;
    for (engine::Button* b : w.eng().scenes().FindObjectsOfType<engine::Button>()) {
        if (b->isActiveAndEnabled() && b->IsInteractable())
            objects.push_back(&b->gameObject());
    }
    if (engine::GameObject* hud = w.Find("Gameplay HUD/Safe Area"))
        CollectPanels(*hud, objects);
    std::vector<Control> out;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        engine::GameObject* o = objects[i];
        if (std::find(objects.begin(), objects.begin() + i, o) != objects.begin() + i)
            continue;
        const engine::Rect r = engine::ScreenRectOf(*o);
        if (r.width > 0.5f && r.height > 0.5f && Reachable(*o, r))
            out.push_back({o, r});
    }
    return out;
}

std::string Overlaps(SessionWorld& w) {
    const std::vector<Control> controls = VisibleControls(w);
    std::ostringstream found;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if (Related(*controls[i].object, *controls[j].object))
                continue;
            const engine::Rect both = controls[i].rect.Intersect(controls[j].rect);
            if (both.width > 0.5f && both.height > 0.5f)
                found << '"' << controls[i].object->path() << "\" over \""
                      << controls[j].object->path() << "\"\n";
        }
    }
    return found.str();
}

// The street as the game builds it: every part the scene files add to it comes along.
void WholeGame(SessionWorld& w) {
    SceneRegistry::Add(GamePlay::SceneName, GamePlay::Build);
    SceneRegistry::RegisterAll(w.eng().scenes());
}

// Where the player stands: beside an object of the street (null: where a new life starts).
struct Spot {
    const char* what;
    const char* by;
    float fromIt;
    const char* marker;  // the marker the spot must show, so the check has it in view
};

bool Shows(SessionWorld& w, const std::string& text) {
    for (const Control& c : VisibleControls(w)) {
        if (engine::TextOf(*c.object) == text)
            return true;
    }
    return false;
}

float StreetX(const char* path) {
    SessionWorld w;
    WholeGame(w);
    w.SaveLife(RentalGameState{});
    w.Load("GamePlay");
    engine::GameObject* object = w.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object == nullptr ? 0.0f : object->transform().position().x;
}

TEST(ControlOverlapTest, NothingCoversAnotherControlOnTheStreet) {
    const Spot spots[] = {
        {"where a new life starts", nullptr, 0.0f, nullptr},
        {"at the rental door", "Buildings/Kontrakan", -0.35f, "Pintu Kontrakan"},
    };
    for (const Spot& spot : spots) {
        const float x = spot.by != nullptr ? StreetX(spot.by) + spot.fromIt : 0.0f;
        for (auto [width, height] : {std::pair{1366, 768}, {1600, 900}, {1000, 700}}) {
            SCOPED_TRACE(std::string(spot.what) + " " + std::to_string(width) + "x" +
                         std::to_string(height));
            SessionWorld w;
            engine::Screen::SetSize(width, height);
            WholeGame(w);
            RentalGameState life;
            if (spot.by != nullptr) {
                life.hasPlayerPosition = true;
                life.playerX = x;
                life.playerY = 100.0f;  // the road keeps him on its far edge, by the doors
            }
            w.SaveLife(life);
            w.Load("GamePlay");
            w.Run(0.5);
            if (spot.marker != nullptr) {
                EXPECT_TRUE(Shows(w, spot.marker)) << spot.marker;
            }
            EXPECT_EQ(Overlaps(w), "");
        }
    }
}

}  // namespace
}  // namespace kv
