// The street at the screens of small and large laptops: no visible control (a button, a marker
// over the street, a panel of the HUD) lies over another one the player can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiRaycast.h"
#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneInventory.h"
#include "game/phone/bag/InventoryUI.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/scenes/AreaPlaces.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/player/motor/FakeMotorSprites.h"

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

// A screen-wide image is a window's backdrop or the night's shade, not a control of its own.
bool Backdrop(const engine::Rect& rect) {
    return rect.width >= 0.9f * static_cast<float>(engine::Screen::width()) &&
           rect.height >= 0.9f * static_cast<float>(engine::Screen::height());
}

// The first painted image down each branch: a button, a HUD block the player reads (the clock,
// the money, a warning) whether it takes touches or not.
void CollectPanels(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    if (!object.activeInHierarchy())
        return;
    const auto* image = object.GetComponent<engine::Image>();
    if (image != nullptr && image->isActiveAndEnabled() && image->color.a > 0.0f &&
        !Backdrop(engine::ScreenRectOf(object))) {
        out.push_back(&object);
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        CollectPanels(*object.GetChild(i), out);
}

// Whether the block is drawn on top at its centre: one that takes no touches is asked as if it
// did, so that a window drawn under it shows as covered.
bool DrawnOnTop(engine::GameObject& object, const engine::Rect& rect) {
    auto* image = object.GetComponent<engine::Image>();
    const bool touchable = image == nullptr || image->raycastTarget;
    if (image != nullptr)
        image->raycastTarget = true;
    const bool top = Reachable(object, rect);
    if (image != nullptr)
        image->raycastTarget = touchable;
    return top;
}

// The HUD's canvases: the meters and map (seen from above, the traffic job's), the sleep and
// motorbike buttons with their warning.
constexpr const char* kHudRoots[] = {"Gameplay HUD/Safe Area", "Top Down Controls/Safe Area",
                                     "Sleep UI"};

std::vector<Control> VisibleControls(SessionWorld& w) {
    std::vector<engine::GameObject*> objects;
    for (engine::Button* b : w.eng().scenes().FindObjectsOfType<engine::Button>()) {
        if (b->isActiveAndEnabled() && b->IsInteractable())
            objects.push_back(&b->gameObject());
    }
    for (const char* root : kHudRoots) {
        if (engine::GameObject* hud = w.Find(root))
            CollectPanels(*hud, objects);
    }
    std::vector<Control> out;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        engine::GameObject* o = objects[i];
        if (std::find(objects.begin(), objects.begin() + i, o) != objects.begin() + i)
            continue;
        const engine::Rect r = engine::ScreenRectOf(*o);
        if (r.width > 0.5f && r.height > 0.5f && DrawnOnTop(*o, r))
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

// His own bike, its tank part full, for the spots that need one.
void OwnsMatic(RentalGameState& life) {
    test::GiveActiveBike(life);
    life.showroom.motorTank.Refill(1.6);
}

// Where the player stands and what his life holds: beside an object of the street (null: where a
// new life starts), his bike parked `bikeFromHim` units away along the road (0: no bike; with
// `riding` he sits on it), and what he does there before the check. A spot that opens a modal
// `window` leaves the player nothing to reach outside it.
struct Spot {
    const char* what;
    const char* by = nullptr;
    float fromIt = 0.0f;
    float bikeFromHim = 0.0f;
    bool riding = false;
    void (*then)(SessionWorld&) = nullptr;
    const char* shows = nullptr;  // a text the spot must show, so the check has it in view
    const char* window = nullptr;
};

// Controls within reach outside the window: a modal window drawn under the HUD leaves them so.
std::string OutsideWindow(SessionWorld& w, const char* window) {
    engine::GameObject* open = w.Find(window);
    if (open == nullptr)
        return std::string("no ") + window;
    std::string outside;
    for (const Control& c : VisibleControls(w)) {
        if (!c.object->IsChildOf(*open) && c.object->name() != GamePlay::SaveNoticeObject)
            outside += c.object->path() + "\n";
    }
    return outside;
}

bool Shows(SessionWorld& w, const std::string& text) {
    for (const Control& c : VisibleControls(w)) {
        if (engine::TextOf(*c.object).find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Where the road sets him down at that point of the street, on its far edge by the doors.
engine::Vec2 StandingPoint(const char* path, float fromIt) {
    SessionWorld w;
    WholeGame(w);
    w.SaveLife(RentalGameState{});
    w.Load("GamePlay");
    engine::GameObject* object = w.Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (object == nullptr)
        return {};
    RentalGameState life;
    life.hasPlayerPosition = true;
    life.playerX = object->transform().position().x + fromIt;
    life.playerY = 100.0f;
    SessionWorld placed;
    WholeGame(placed);
    placed.SaveLife(life);
    placed.Load("GamePlay");
    const engine::Vec3 at = placed.Find("Player")->transform().position();
    return {at.x, at.y};
}

RentalGameState LifeAt(const Spot& spot) {
    RentalGameState life;
    if (spot.by == nullptr)
        return life;
    const engine::Vec2 at = StandingPoint(spot.by, spot.fromIt);
    life.hasPlayerPosition = true;
    life.playerX = at.x;
    life.playerY = at.y;
    if (spot.bikeFromHim != 0.0f || spot.riding)
        OwnsMatic(life);
    if (spot.bikeFromHim != 0.0f)
        life.showroom.ParkMotor("GamePlay", {at.x + spot.bikeFromHim, at.y}, false, false);
    return life;
}

void OpenTheMap(SessionWorld& w) {
    engine::GameObject* button =
        w.Find(std::string(GamePlay::HudObject) + "/Safe Area/" + AreaPlaces::MapButton);
    ASSERT_NE(button, nullptr);
    engine::Button* press = button->GetComponent<engine::Button>();
    ASSERT_NE(press, nullptr);
    press->Press();
    w.Run(0.5);
}

void OpenTheBag(SessionWorld& w) {
    engine::GameObject* button = w.Find(InventoryUI::BagButtonPath);
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->Press();
    w.Run(0.5);
}

TEST(ControlOverlapTest, NothingCoversAnotherControlOnTheStreet) {
    const Spot spots[] = {
        {.what = "where a new life starts"},
        {.what = "at the rental door",
         .by = "Buildings/Kontrakan",
         .fromIt = -0.35f,
         .shows = "Pintu Kontrakan"},
        {.what = "beside his parked bike",
         .by = "Buildings/Warteg",
         .fromIt = 4.0f,
         .bikeFromHim = 1.0f,
         .shows = "Naik Motor"},
        {.what = "walked away from his parked bike",
         .by = "Buildings/Warteg",
         .fromIt = 4.0f,
         .bikeFromHim = -6.0f,
         .shows = "curanmor"},
        {.what = "riding his bike",
         .by = "Buildings/Warteg",
         .fromIt = 4.0f,
         .riding = true,
         .shows = "Dorong Motor"},
        {.what = "at the phone counter", .by = "Buildings/Konter HP", .shows = "Bicara: "},
        {.what = "at the showroom", .by = "Buildings/Showroom Motor", .shows = "Bicara: "},
        {.what = "at the warteg", .by = "Buildings/Warteg", .shows = "Bicara: "},
        {.what = "with the bag open",
         .then = OpenTheBag,
         .shows = "Uang tunai",
         .window = "Inventory UI/Safe Area/Inventory Window"},
        {.what = "with the travel map open",
         .then = OpenTheMap,
         .shows = "Tutup",
         .window = "Gameplay HUD/Safe Area/Travel Map"},
    };
    for (const Spot& spot : spots) {
        const RentalGameState life = LifeAt(spot);
        for (auto [width, height] : {std::pair{1366, 768}, {1600, 900}, {1000, 700}}) {
            SCOPED_TRACE(std::string(spot.what) + " " + std::to_string(width) + "x" +
                         std::to_string(height));
            SessionWorld w;
            engine::Screen::SetSize(width, height);
            WholeGame(w);
            w.SaveLife(life);
            w.Load("GamePlay");
            // The bike's pictures without their textures: the buttons ask only that it has some.
            if (auto* player = w.Find("Player")->GetComponent<PlayerLocomotion2D>())
                player->SetMotorSprites(motor_test::MaticOnly());
            w.Run(0.5);
            if (spot.then != nullptr)
                spot.then(w);
            if (spot.shows != nullptr) {
                EXPECT_TRUE(Shows(w, spot.shows)) << spot.shows;
            }
            EXPECT_EQ(Overlaps(w), "");
            if (spot.window != nullptr) {
                EXPECT_EQ(OutsideWindow(w, spot.window), "");
            }
        }
    }
}

// Every other area as the player arrives there, at the same three screens.
TEST(ControlOverlapTest, NothingCoversAnotherControlInTheOtherAreas) {
    for (const char* area : {"HighwaySilver", "Perumahan", "Derode", "HighwayUTurnTopDown"}) {
        for (auto [width, height] : {std::pair{1366, 768}, {1600, 900}, {1000, 700}}) {
            SCOPED_TRACE(std::string(area) + " " + std::to_string(width) + "x" +
                         std::to_string(height));
            SessionWorld w;
            engine::Screen::SetSize(width, height);
            WholeGame(w);
            w.SaveLife(RentalGameState{});
            w.Load(area);
            w.Run(0.5);
            EXPECT_FALSE(VisibleControls(w).empty());
            EXPECT_EQ(Overlaps(w), "");
        }
    }
}

// On his own bike in both side-view streets: sitting still, riding off and pushing it, the
// pedals, the parking, mount and push buttons, the bag, the phone and its charge button share
// the corner of the screen.
enum class OnBike { Stopped, Riding, Pushing };

struct BikeSpot {
    const char* area;
    OnBike how;
    const char* shows;
    bool phone = false;  // with a phone in his pocket the charge button shows beside the bag
};

// A phone bought at the start, charged.
void OwnsPhone(RentalGameState& life) {
    life.inventory.Add(PhoneInventory::ItemId(2), "Vivoo Y2 RAM 2 GB", "Elektronik", 1,
                       "Ponsel dengan RAM 2 GB.");
    life.phoneBattery.SelectPhone(2);
}

void GetTo(SessionWorld& w, OnBike how) {
    auto* player = w.Find("Player")->GetComponent<PlayerLocomotion2D>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->IsRidingMotor());
    if (how == OnBike::Riding) {
        engine::Input::Main().InjectKey(engine::Key::D, true);
        w.Run(0.6);
        ASSERT_TRUE(player->IsRidingMotor());
    } else if (how == OnBike::Pushing) {
        ASSERT_TRUE(player->CanToggleMotorPush());
        player->ToggleMotorPush();
        w.Run(0.5);
        ASSERT_TRUE(player->IsPushingMotor());
    }
}

TEST(ControlOverlapTest, NothingCoversAnotherControlOnTheBike) {
    const BikeSpot spots[] = {
        {"GamePlay", OnBike::Stopped, "Parkir"},
        {"GamePlay", OnBike::Riding, "Dorong Motor"},
        {"GamePlay", OnBike::Pushing, "Naik Motor"},
        {"Derode", OnBike::Stopped, "GAS"},
        {"Derode", OnBike::Riding, "REM"},
        {"Derode", OnBike::Pushing, "Naik Motor"},
        {"GamePlay", OnBike::Riding, "Cas HP", true},
        {"Derode", OnBike::Stopped, "Cas HP", true},
        {"Derode", OnBike::Riding, "Cas HP", true},
        {"Derode", OnBike::Pushing, "Cas HP", true},
    };
    for (const BikeSpot& spot : spots) {
        RentalGameState life;
        OwnsMatic(life);
        if (spot.phone)
            OwnsPhone(life);
        for (auto [width, height] : {std::pair{1366, 768}, {1600, 900}, {1000, 700}}) {
            SCOPED_TRACE(std::string(spot.area) + " " + spot.shows + " " + std::to_string(width) +
                         "x" + std::to_string(height));
            SessionWorld w;
            engine::Screen::SetSize(width, height);
            WholeGame(w);
            w.SaveLife(life);
            w.Load(spot.area);
            if (auto* player = w.Find("Player")->GetComponent<PlayerLocomotion2D>())
                player->SetMotorSprites(motor_test::MaticOnly());
            w.Run(0.5);
            GetTo(w, spot.how);
            EXPECT_TRUE(Shows(w, spot.shows)) << spot.shows;
            EXPECT_TRUE(Shows(w, "Parkir"));
            EXPECT_EQ(Overlaps(w), "");
            engine::Input::Main().InjectReleaseAll();
        }
    }
}

// "Bicara: " and the keeper's name read on one line over his head, the longest names included.
TEST(ControlOverlapTest, EveryKeepersMarkerReadsOnOneLine) {
    const char* fronts[] = {"Buildings/Warteg",         "Buildings/Warung Kelontong",
                            "Buildings/Showroom Motor", "Buildings/Konter HP",
                            "Buildings/Nasi Padang",    "Buildings/Pangkalan Ojek"};
    for (const char* front : fronts) {
        SCOPED_TRACE(front);
        const engine::Vec2 at = StandingPoint(front, 0.0f);
        SessionWorld w;
        WholeGame(w);
        RentalGameState life;
        life.hasPlayerPosition = true;
        life.playerX = at.x;
        life.playerY = at.y;
        w.SaveLife(life);
        w.Load("GamePlay");
        w.Run(0.5);
        engine::GameObject* label =
            w.Find(std::string(GamePlay::HudObject) + "/Safe Area/Place Marker/Label");
        ASSERT_NE(label, nullptr);
        const auto* text = label->GetComponent<engine::Text>();
        ASSERT_TRUE(label->activeInHierarchy());
        EXPECT_NE(text->text.find("Bicara: "), std::string::npos) << text->text;
        EXPECT_EQ(text->Layout().Lines().size(), 1u) << text->text;
        // Shrunk only for a name no marker could hold.
        EXPECT_EQ(text->ResolvedFontSize(), text->resizeTextMaxSize) << text->text;
    }
}

}  // namespace
}  // namespace kv
