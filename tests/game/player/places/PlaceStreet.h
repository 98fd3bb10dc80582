/*
 * Gives place tests a "Street" scene they can load and drive by keyboard and position. Load
 * registers a builder, saves the wanted life, loads the scene and then fetches the session,
 * player, body and dispatcher, so it has to run before the helpers that use those pointers. The
 * builder puts down the places first and then BuildHud, which wires the marker, dialog and buttons
 * into the dispatcher. Tests then attach FakeWindow objects to the dispatcher, move the player,
 * press keys and read the dialog texts back by their object path.
 */
#pragma once
// A small street for the place tests: a life controller, a camera over the origin, the player
// at x = 0 and a dispatcher with its marker and generic dialog. Places are added by each test.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/support/FootStreet.h"

namespace kv::places_test {

// A window that records what the dispatcher asks of it.
class FakeWindow : public engine::Component, public PlaceWindow {
public:
    PlaceWindowRow row = PlaceWindowRow::Eatery;
    std::string serves;
    bool shown = false;
    // These three flags are plain answers to the dispatcher's queries. A test flips them while the
    // window is up to see how the dispatcher reacts.
    bool blocks = false;
    bool busy = false;
    bool tripSensitive = false;
    int opens = 0;
    // The callback handed over by the latest Open. Hide does not run it, so a test that wants the
    // window to report its own closing calls it directly.
    std::function<void()> close;

    PlaceWindowRow Row() const override { return row; }
    // An exact comparison, so one fake window serves a single place id.
    bool Serves(const std::string& id) const override { return id == serves; }
    void Open(LocationPoint2D&, std::function<void()> onClose) override {
        ++opens;
        shown = true;
        close = std::move(onClose);
    }
    bool IsShown() const override { return shown; }
    void Hide() override { shown = false; }
    bool BlocksClose() const override { return blocks; }
    bool Busy() const override { return busy; }
    bool ClosesOnTrip() const override { return tripSensitive; }
};

// One place to build. The id also becomes the name of the root object, which is how Point finds it
// again, so ids should differ within a street.
struct PlaceSpec {
    std::string id;
    std::string keeper = "Bu Sari";
    float x = 0.0f;
    // Height of the anchor object in world units; the keeper himself stands at y = 0.
    float anchorY = 1.5f;
};

class PlaceStreet : public ::testing::Test {
protected:
    // Input::Main() is shared by the whole process, so a key left down would reach the next test.
    // The step after the release lets the scene see the keys go up.
    void TearDown() override {
        engine::Input::Main().InjectReleaseAll();
        world.Step();
    }

    // Builds the street with `places` and loads it with `life` saved.
    void Load(std::vector<PlaceSpec> places, RentalGameState life = RentalGameState(),
              bool withSession = true) {
        // The places are captured by value, so the builder keeps its own copy and does not depend
        // on Load's parameters staying alive.
        world.Register("Street", [places, withSession](engine::Scene&) {
            kv_test::FootStreet::Build(withSession);
            for (const PlaceSpec& spec : places) {
                engine::GameObject& root = engine::GameObject::Create(spec.id);
                engine::GameObject& keeper = engine::GameObject::Create("Keeper");
                keeper.transform().SetParent(&root.transform(), false);
                // The position is set after parenting, because SetParent with false keeps local
                // values and the later call places the object at the street x directly.
                keeper.transform().SetPosition({spec.x, 0, 0});
                engine::GameObject& anchor = engine::GameObject::Create("Anchor");
                anchor.transform().SetParent(&root.transform(), false);
                anchor.transform().SetPosition({spec.x, spec.anchorY, 0});
                auto& point = root.AddComponent<LocationPoint2D>();
                point.Configure(spec.id, "Tempat " + spec.id, spec.keeper, "Halo, mampir dulu.",
                                "Layanan: makan", &keeper.transform(), &anchor.transform());
            }
            BuildHud();
        });
        // The life has to be saved before the scene loads, since the session takes its state from
        // the save.
        world.SaveLife(std::move(life));
        EXPECT_TRUE(world.eng().scenes().LoadScene("Street"));
        world.Step();
        session = LifeGameSession::FindInScene(world.eng().scenes().activeScene());
        // Player and Places are dereferenced without a check, so the street builder must create
        // both under exactly these names.
        player = world.Find("Player")->GetComponent<PlayerLocomotion2D>();
        body = world.Find("Player")->GetComponent<engine::Rigidbody2D>();
        player->keepInsidePreviewCamera = false;  // places far apart are reached by moving him
        dispatcher = world.Find("Places")->GetComponent<LocationInteraction2D>();
    }

    // Builds the smallest HUD the dispatcher can be configured with. The object names matter: Text
    // looks up "Hud/Dialog/" plus a name, and Load and AddWindow look for "Places".
    static void BuildHud() {
        engine::GameObject& canvas = engine::GameObject::Create("Hud");
        auto& hudRect = engine::RectTransform::Of(canvas);
        canvas.AddComponent<engine::Canvas>();
        // Creates a named object under a parent rect. RectTransform::Of leaves a RectTransform on
        // the object, which the GetComponent calls below rely on without a null check.
        auto child = [](const char* name, engine::RectTransform& parent) -> engine::GameObject& {
            engine::GameObject& o = engine::GameObject::Create(name);
            engine::RectTransform::Of(o).SetParent(&parent, false);
            return o;
        };
        engine::GameObject& marker = child("Marker", hudRect);
        marker.GetComponent<engine::RectTransform>()->SetSizeDelta({240, 60});
        auto& button = marker.AddComponent<engine::Button>();
        auto& label = child("Label", *marker.GetComponent<engine::RectTransform>())
                          .AddComponent<engine::Text>();
        engine::GameObject& dialog = child("Dialog", hudRect);
        auto& dialogRect = *dialog.GetComponent<engine::RectTransform>();
        child("Panel", dialogRect);
        // The given name is the last part of the path that Text later asks for, for example
        // "Title".
        auto text = [&](const char* name) -> engine::Text& {
            return child(name, dialogRect).AddComponent<engine::Text>();
        };
        LocationInteraction2D::Parts parts;
        parts.marker = marker.GetComponent<engine::RectTransform>();
        parts.interactButton = &button;
        parts.markerLabel = &label;
        parts.dialog = &dialog;
        parts.title = &text("Title");
        parts.keeperText = &text("Keeper");
        parts.body = &text("Body");
        parts.serviceText = &text("Services");
        parts.closeButton = &child("Close", dialogRect).AddComponent<engine::Button>();
        parts.joystickGroup = &child("Stick", hudRect).AddComponent<engine::CanvasGroup>();
        engine::GameObject& places = engine::GameObject::Create("Places");
        places.AddComponent<LocationInteraction2D>().Configure(parts);
    }

    // Row and id are filled in before the window is registered, so the dispatcher never sees the
    // defaults. FakeWindow is both a component and a PlaceWindow, so the same pointer fits both
    // arguments. The Places object owns the window; the returned reference ends with the scene.
    FakeWindow& AddWindow(PlaceWindowRow row, std::string serves) {
        auto& window = world.Find("Places")->AddComponent<FakeWindow>();
        window.row = row;
        window.serves = std::move(serves);
        dispatcher->AddWindow(&window, &window);
        return window;
    }
    // Body and transform are moved together, so that code reading either one sees the new place at
    // once, without waiting for a physics step to bring them in line.
    void MovePlayer(float x, float y = 0.0f) {
        body->SetPosition({x, y});
        player->transform().SetPosition({x, y, 0});
    }
    // One frame with the key down and one with it up. Without the second frame, two presses in a
    // row would look like one held key.
    void Press(engine::Key key) {
        engine::Input::Main().InjectKey(key, true);
        world.Step();
        engine::Input::Main().InjectKey(key, false);
        world.Step();
    }
    LocationPoint2D* Point(const std::string& id) {
        return world.Find(id)->GetComponent<LocationPoint2D>();
    }
    std::string Text(const char* path) {
        return world.Find(std::string("Hud/Dialog/") + path)->GetComponent<engine::Text>()->text;
    }
    // Converts a clock time to game seconds since the start of a life: 09:30 gives (570 - 480) *
    // 60 = 5400. Times before 08:00 come out negative, so the next morning needs an hour above 24,
    // such as 31 for 07:00.
    static double MinuteSeconds(int hour, int minute) {
        return ((hour * 60 + minute) - 8 * 60) * 60.0;  // lives start at 08:00
    }

    session_test::SessionWorld world;
    // Declared after world because it is built on the world's engine, and so it is destroyed
    // before that engine.
    engine::UiSystem ui{world.eng()};
    // These four point into the loaded scene and own nothing. They are null until Load has run.
    LifeGameSession* session = nullptr;
    PlayerLocomotion2D* player = nullptr;
    engine::Rigidbody2D* body = nullptr;
    LocationInteraction2D* dispatcher = nullptr;
};

}  // namespace kv::places_test
