/*
 * Builds the U-turn job's scene in code, in two steps. The world comes first: camera, road, a pool
 * of hidden cars and the player. Whatever joins the HUD or has its own canvas waits in a step
 * handed to BuildLater, because the HUD's objects must exist by then. The builders share a
 * pattern: make the objects, add the components, then pass pointers to a component's Configure, so
 * the parts have to be made before the component is wired. Objects from the first step are found
 * again through the player or by name.
 */
#include "game/scenes/uturn/UTurnScene.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/SceneDisplayNames.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/street/OutskirtsStreet.h"
#include "game/scenes/uturn/HighwayCrashEffect.h"
#include "game/scenes/uturn/PakOgahTutorial.h"
#include "game/scenes/uturn/TopDownCarVisual.h"
#include "game/scenes/uturn/TopDownNightLighting.h"
#include "game/scenes/uturn/TopDownPlayerController.h"
#include "game/scenes/uturn/TopDownPlayerCrash.h"
#include "game/scenes/uturn/TopDownRewardFeedback.h"
#include "game/scenes/uturn/TopDownSensorVisual.h"
#include "game/scenes/uturn/TopDownTrafficAudio.h"
#include "game/scenes/uturn/TopDownTrafficScene.h"
#include "game/scenes/uturn/TopDownWhistle.h"

namespace kv {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Vec2;

// Sorting, back to front: the road, then the cars (tyres under the body, lamps and horn over
// it), then the player above everything on the road.
enum Layer { Ground = 0, Cars = 1, Walker = 2 };
// The gap before the horn leaves room for the sensor lines, which sit at 4, over the lamps and
// under the horn.
enum CarOrder { Tyres = 0, Body = 1, Lamps = 2, HornIcon = 5 };

// Pixels to one world unit, so a larger number draws a smaller picture: 100 pixels are 2 units at
// 50 and 1 unit at 100.
constexpr float kCarPpu = 50.0f;
constexpr float kSmallPpu = 100.0f;
// The walker is drawn a little larger than life, so that he reads among the cars on a phone.
constexpr float kWalkerPpu = 60.0f;
constexpr float kRingPpu = 80.0f;
constexpr Color kGrass{0.36f, 0.55f, 0.31f, 1.0f};
constexpr Color kPanel{0.08f, 0.11f, 0.105f, 0.86f};
constexpr Color kInk{1.0f, 0.92f, 0.78f, 1.0f};
constexpr Color kGold{0.95f, 0.75f, 0.30f, 1.0f};
constexpr Color kSpeech{0.98f, 0.97f, 0.93f, 0.98f};
constexpr Color kDark{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kReverse{0.95f, 0.97f, 1.0f, 1.0f};
constexpr Color kSignal{1.0f, 0.62f, 0.08f, 1.0f};
// Dark enough for white words on it.
constexpr Color kGo{0.13f, 0.47f, 0.26f, 1.0f};
constexpr Color kRing{1.0f, 0.86f, 0.1f, 0.9f};
constexpr Color kTrail{1.0f, 0.86f, 0.4f, 0.55f};
constexpr const char* kArt = "world/uturn/";
// A name's place here becomes its index in the bodies array that every car visual receives, so
// reordering the names moves the pictures to other indexes.
constexpr std::array<const char*, 4> kKinds = {"Hatchback", "Minivan", "Truck", "Bus"};

engine::SpritePtr Art(const std::string& name, float ppu) {
    // The pivot is the middle of the picture, so a car, wheel or lamp turns about its own centre.
    return OutskirtsStreet::Picture(kArt + name, {0.5f, 0.5f}, ppu);
}

// Returns the renderer so that the caller can still tint it or take its transform.
SpriteRenderer& Sprite(GameObject& object, engine::SpritePtr picture, int layer, int order) {
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite(std::move(picture));
    sprite.SetSortingLayer(layer);
    sprite.SetSortingOrder(order);
    return sprite;
}

void BuildCamera() {
    GameObject& object = GameObject::Create(UTurnScene::CameraObject);
    // Stands back from the plane at depth 0 on which the cars are, since the audio hears only cars
    // in front of the camera.
    object.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = object.AddComponent<engine::WorldCamera>();
    camera.orthographic = true;
    camera.orthographicSize = UTurnScene::CameraSize;
    // The traffic's sound placement and its search for a recovery spot both ask for the main
    // camera. Without this mark the cars would be silent and the search would use its fallback
    // size.
    camera.isMain = true;
    camera.backgroundColor = kGrass;
}

void BuildRoad() {
    GameObject& road = GameObject::Create("Top Down Road");
    Sprite(road, Art("Road", 24.0f), Ground, 0);
}

// Makes one piece of a car as its child, so it moves and turns with the car. All pieces share the
// Cars layer, and only the order decides which covers which.
SpriteRenderer& Part(GameObject& car, const char* name, engine::SpritePtr picture, int order,
                     Color color, Vec2 scale = {1, 1}) {
    GameObject& part = GameObject::Create(name, &car);
    part.transform().SetLocalScale({scale.x, scale.y, 1});
    SpriteRenderer& sprite = Sprite(part, std::move(picture), Cars, order);
    sprite.SetColor(color);
    return sprite;
}

TopDownCarVisual& BuildCar(GameObject& pool, int index,
                           const std::array<engine::SpritePtr, 4>& bodies) {
    GameObject& car = GameObject::Create("Car " + std::to_string(index), &pool);
    TopDownCarVisual::Parts parts;
    const engine::SpritePtr tyre = Art("Tyre", kSmallPpu);
    const engine::SpritePtr lamp = Art("Lamp", kSmallPpu);
    // Each car starts with the first body. The whole set goes to Configure below, because one
    // visual draws cars of different kinds as the list changes.
    parts.body = &Part(car, "Body", bodies[0], Body, Color::White());
    // Wheels are handed over as transforms and lamps as renderers, so the visual can move the
    // first and recolour the second.
    parts.frontLeft = &Part(car, "Front Left Wheel", tyre, Tyres, Color::White()).transform();
    parts.frontRight = &Part(car, "Front Right Wheel", tyre, Tyres, Color::White()).transform();
    parts.rearTires[0] = &Part(car, "Rear tire 1", tyre, Tyres, Color::White()).transform();
    parts.rearTires[1] = &Part(car, "Rear tire -1", tyre, Tyres, Color::White()).transform();
    for (std::size_t i = 0; i < 2; ++i) {
        // The three kinds of lamp use one picture, told apart by tint and by stretch. Both lamps
        // of a pair have the same name, so they are reached through these pointers and not by a
        // search.
        parts.brakeLights[i] =
            &Part(car, "Brake Light", lamp, Lamps, TopDownCarVisual::BrakeOff, {0.7f, 1.3f});
        parts.reverseLights[i] = &Part(car, "Reverse Light", lamp, Lamps, kReverse, {0.5f, 0.9f});
        parts.indicators[i] = &Part(car, "Indicator", lamp, Lamps, kSignal, {0.9f, 0.9f});
    }
    parts.hornIcon =
        &Part(car, "Horn Icon", Art("Horn", kSmallPpu), HornIcon, Color::White()).transform();
    auto& visual = car.AddComponent<TopDownCarVisual>();
    visual.Configure(parts, bodies);
    std::array<engine::LineRenderer*, 4> zones{};
    for (std::size_t i = 0; i < zones.size(); ++i) {
        GameObject& zone = GameObject::Create("Sensor Zone " + std::to_string(i), &car);
        auto& line = zone.AddComponent<engine::LineRenderer>();
        // The zone's points are relative to the car, so the lines travel and turn with it.
        line.useWorldSpace = false;
        line.SetWidth(0.09f, 0.09f);
        line.SetSortingLayer(Cars);
        line.SetSortingOrder(HornIcon - 1);
        zones[i] = &line;
    }
    auto& sensors = car.AddComponent<TopDownSensorVisual>();
    sensors.Configure(zones);
    visual.ConfigureSensors(&sensors);
    // Cars wait hidden until TopDownTrafficScene::Refresh finds a car in the model for their slot.
    car.SetActive(false);
    return visual;
}

void BuildTraffic() {
    GameObject& traffic = GameObject::Create(UTurnScene::TrafficObject);
    auto& scene = traffic.AddComponent<TopDownTrafficScene>();
    // On the same object as the traffic scene, whose Start looks for it there. Elsewhere the road
    // would have no sound.
    traffic.AddComponent<TopDownTrafficAudio>();
    // The bodies are loaded once and shared by the whole pool.
    std::array<engine::SpritePtr, 4> bodies;
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        bodies[i] = Art(kKinds[i], kCarPpu);
    GameObject& pool = GameObject::Create("Car Pool", &traffic);
    std::vector<TopDownCarVisual*> visuals;
    // The pool's size is the most cars that can be seen at once, since no visuals are added later.
    for (int i = 0; i < UTurnScene::PoolSize; ++i)
        visuals.push_back(&BuildCar(pool, i, bodies));
    scene.Configure(std::move(visuals));
}

// Builds the walker with his ring, controller, crash and whistle, and returns him because the
// later step still has parts to add to his components.
GameObject& BuildPlayer() {
    GameObject& player = GameObject::Create(UTurnScene::PlayerObject);
    player.transform().SetPosition({0.0f, TopDownPlayerController::PavementY, 0.0f});
    player.AddComponent<engine::Rigidbody2D>();
    GameObject& ring = GameObject::Create(TopDownPlayerCrash::RingObject, &player);
    // In the walker's layer but at order 0, so the ring lies under the figure at 2 and still over
    // every car.
    Sprite(ring, Art("Ring", kRingPpu), Walker, 0).SetColor(kRing);
    GameObject& figure = GameObject::Create("Figure", &player);
    Sprite(figure, Art("Walker", kWalkerPpu), Walker, 2);
    auto& controller = player.AddComponent<TopDownPlayerController>();
    controller.Configure(&figure.transform(), nullptr, nullptr);
    auto& crash = player.AddComponent<TopDownPlayerCrash>();
    // A root object and not the player's child, so his own movement does not drag the trail along.
    GameObject& trailObject = GameObject::Create("Flight Trail");
    auto& trail = trailObject.AddComponent<engine::LineRenderer>();
    // From thin and clear at one end to wide and tinted at the other, which makes the line look
    // like a fading tail.
    trail.SetWidth(0.05f, 0.5f);
    trail.SetColors(kTrail.WithAlpha(0.0f), kTrail);
    trail.SetSortingLayer(Walker);
    // The flash does not exist yet, so null stands in its place. The later step in Build calls
    // Configure again with both.
    crash.Configure(nullptr, &trail);
    // The whistle looks for the controller on its own object, so it has to be put on the player.
    player.AddComponent<TopDownWhistle>();
    return player;
}

// ---- the HUD's share

RectTransform& Overlay(const char* name, int order) {
    // Makes a canvas of its own and returns the safe area inside it, not the root, so that
    // whatever the caller adds is laid out within that area.
    GameObject& root = GameObject::Create(name);
    RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = order;
    root.AddComponent<engine::CanvasScaler>();
    RectTransform& safe = PhoneScreen::Stretch("Safe Area", root);
    safe.gameObject().AddComponent<MainMenuSafeArea>();
    return safe;
}

void BuildWhistle(engine::Scene& scene, TopDownWhistle& whistle) {
    const std::string actions = std::string(GamePlay::HudObject) + "/Safe Area/Action Buttons";
    GameObject* corner = scene.Find(actions);
    // Without the HUD's corner there is no button, but the whistle still answers to the F key,
    // since its component is on the player and copes with having no button.
    if (corner == nullptr)
        return;
    // No cigarette on the road: the whistle takes its place.
    if (GameObject* smoking = corner->FindChild("Smoking"))
        smoking->SetActive(false);
    RectTransform& button = PhoneScreen::Stretch("Whistle", *corner);
    auto& back = button.gameObject().AddComponent<engine::Image>();
    back.sprite = engine::Resources::Load<engine::Sprite>("ui/hud/Round");
    back.color = kPanel;
    auto& press = button.gameObject().AddComponent<engine::Button>();
    // The round plate is the graphic on which the button shows its state.
    press.targetGraphic = &back;
    RectTransform& iconRect = PhoneScreen::Box("Icon", button, 30, 14, 72, 72);
    auto& icon = iconRect.gameObject().AddComponent<engine::Image>();
    icon.sprite = engine::Resources::Load<engine::Sprite>("ui/hud/Whistle");
    icon.preserveAspect = true;
    // The icon lets taps through to the button behind it.
    icon.raycastTarget = false;
    engine::Text& caption =
        PhoneScreen::Label("Caption", button, TopDownWhistle::IdleCaption, 24, Color::White(), 0,
                           84, 132, 34, engine::TextAnchor::MiddleCenter, true);
    // Called once all three parts exist. If the whistle is enabled already, it starts listening to
    // the button at once.
    whistle.Configure(&press, &caption, &icon);
}

// Builds one tip, made of a speech board and a plate for the amount received. They are separate so
// that each can be moved and faded on its own.
TopDownRewardFeedback::Slot BuildSlot(RectTransform& safe, int index,
                                      const engine::SpritePtr& rounded) {
    TopDownRewardFeedback::Slot slot;
    GameObject& tip = PhoneScreen::Stretch("Tip " + std::to_string(index), safe).gameObject();
    RectTransform& speech = PhoneScreen::Centered("Speech", tip, {}, {360, 96});
    auto& board = speech.gameObject().AddComponent<engine::Image>();
    board.sprite = rounded;
    // Sliced keeps the rounded corners in shape, although one small picture is stretched to boards
    // of different sizes.
    board.type = engine::ImageType::Sliced;
    board.color = kSpeech;
    // Tips only inform, so they must not catch taps meant for the controls under them.
    board.raycastTarget = false;
    // A group fades the board and its words together with one value.
    slot.speechGroup = &speech.gameObject().AddComponent<engine::CanvasGroup>();
    // Leaves an even margin: 12 + 336 + 12 fills the width of 360, and 6 + 84 + 6 the height of
    // 96.
    slot.message = &PhoneScreen::Label("Message", speech, "", 24, kDark, 12, 6, 336, 84,
                                       engine::TextAnchor::MiddleCenter, true);
    RectTransform& received = PhoneScreen::Centered("Received", tip, {}, {240, 80});
    auto& plate = received.gameObject().AddComponent<engine::Image>();
    plate.sprite = rounded;
    plate.type = engine::ImageType::Sliced;
    plate.color = kPanel;
    plate.raycastTarget = false;
    slot.receivedGroup = &received.gameObject().AddComponent<engine::CanvasGroup>();
    slot.amount = &PhoneScreen::Label("Amount", received, "", 30, kGold, 8, 4, 224, 72,
                                      engine::TextAnchor::MiddleCenter, true);
    // Lets the amount carry markup, such as a change of colour within the line.
    slot.amount->supportRichText = true;
    slot.speech = &speech;
    slot.received = &received;
    return slot;
}

void BuildFeedback() {
    RectTransform& safe = Overlay("Top Down Feedback", 5);
    engine::TexturePtr corners;
    // One rounded picture is made here and shared by all the slots.
    const engine::SpritePtr rounded = PhoneScreen::CreateRoundedSprite(corners);
    auto& feedback = safe.gameObject().AddComponent<TopDownRewardFeedback>();
    std::vector<TopDownRewardFeedback::Slot> slots;
    // The slots are all made up front, so a tip earned in play needs no new objects.
    for (int i = 0; i < UTurnScene::TipSlots; ++i)
        slots.push_back(BuildSlot(safe, i, rounded));
    feedback.Configure(std::move(slots), &safe);
}

// Above the night's shade (which darkens the road) and below the HUD.
void BuildNightGlow(engine::Scene& scene) {
    GameObject& root = GameObject::Create("Top Down Night Glow");
    RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = -40;
    root.AddComponent<engine::CanvasScaler>();
    GameObject& glow = PhoneScreen::Stretch("Glow", root).gameObject();
    auto& mesh = glow.AddComponent<engine::MeshGraphic>();
    auto& lighting = root.AddComponent<TopDownNightLighting>();
    // Found by a search, so the traffic must have been built before. Build does that in its first
    // step.
    lighting.Configure(&canvas, &mesh, scene.FindFirstObjectOfType<TopDownTrafficScene>(true));
    // The glow starts switched off. The lighting was given the canvas just above and can turn it
    // on.
    canvas.SetEnabled(false);
}

HighwayCrashEffect& BuildFlash() {
    GameObject& root = GameObject::Create("Top Down Crash Flash");
    RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Just under the tips at 5, so a tip still shows over the flash, and far below the tutorial at
    // 1000.
    canvas.sortingOrder = 4;
    root.AddComponent<engine::CanvasScaler>();
    GameObject& flash = PhoneScreen::Stretch("Flash", root).gameObject();
    flash.AddComponent<engine::MeshGraphic>();
    return flash.AddComponent<HighwayCrashEffect>();
}

// ---- the first-time tutorial

struct TutorialStep {
    // A full resource path, unlike the names given to Art, which puts its own folder in front.
    const char* icon;
    // Plain words for the player. The seconds and the tip named in them are not read from the
    // model, so they must be changed by hand when the model's values change.
    const char* text;
};

// The card has room for three steps. They start at 110, 228 and 346, and a fourth would start at
// 464 and run into the play button, which begins at 462.
constexpr std::array<TutorialStep, 3> kTutorialSteps = {{
    {"ui/hud/Whistle",
     "Tiup peluit (tombol Peluit atau F) untuk menahan jalur cepat selama 5 detik."},
    {"world/uturn/Hatchback",
     "Bantu mobil di jalur putar balik lewat celah pembatas. Tiap mobil yang kamu bantu memberi "
     "tip Rp5.000."},
    {"world/uturn/Horn",
     "Jangan berdiri di jalur mobil yang melaju. Mobil yang tertahan 30 detik akan memaksa lewat, "
     "dan tertabrak melukai tubuhmu."},
}};

engine::Toggle& TickBox(RectTransform& card, const engine::SpritePtr& rounded) {
    RectTransform& row = PhoneScreen::Box("Dont Show Again", card, 60, 470, 520, 64);
    // The whole row takes the tap, its words as well as the box.
    row.gameObject().AddComponent<engine::Image>().color = {0, 0, 0, 0};
    // 48 high in a row of 64, so 8 from the top centres it.
    RectTransform& box = PhoneScreen::Box("Box", row, 0, 8, 48, 48);
    auto& back = box.gameObject().AddComponent<engine::Image>();
    back.sprite = rounded;
    back.type = engine::ImageType::Sliced;
    back.color = kInk;
    RectTransform& mark = PhoneScreen::Stretch("Check", box);
    // Nine units in from each side leave a check of 30 in the box of 48, with a rim of the box
    // showing around it.
    mark.SetOffsetMin({9, 9});
    mark.SetOffsetMax({-9, -9});
    auto& check = mark.gameObject().AddComponent<engine::Image>();
    check.sprite = rounded;
    check.type = engine::ImageType::Sliced;
    check.color = kGo;
    check.raycastTarget = false;
    auto& toggle = row.gameObject().AddComponent<engine::Toggle>();
    // The box answers to the press, while the check is the part that appears and disappears with
    // the toggle's value.
    toggle.targetGraphic = &back;
    toggle.graphic = &check;
    // Begins 16 past the box of 48, and its 450 end at 514, inside the row's 520.
    PhoneScreen::Label("Label", row, "Jangan tampilkan lagi", 28, kInk, 64, 0, 450, 64,
                       engine::TextAnchor::MiddleLeft);
    return toggle;
}

void BuildTutorial(TopDownPlayerController& player) {
    GameObject& root = GameObject::Create("Pak Ogah Tutorial");
    RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Above every other canvas built here, so the tutorial covers tips, flash and glow.
    canvas.sortingOrder = 1000;
    root.AddComponent<engine::CanvasScaler>();
    // The canvas needs its own raycaster, or the tick box and the play button would get no taps.
    root.AddComponent<engine::GraphicRaycaster>();
    // On the root and not on the window, so the component goes on running while the window is
    // hidden.
    auto& tutorial = root.AddComponent<PakOgahTutorial>();
    RectTransform& window = PhoneScreen::Stretch("Window", root);
    auto& shade = window.gameObject().AddComponent<engine::Image>();
    shade.color = {0.0f, 0.0f, 0.0f, 0.7f};
    engine::TexturePtr corners;
    const engine::SpritePtr rounded = PhoneScreen::CreateRoundedSprite(corners);
    RectTransform& card = PhoneScreen::Centered("Card", window, {0, 0}, {1040, 580});
    auto& back = card.gameObject().AddComponent<engine::Image>();
    back.sprite = rounded;
    back.type = engine::ImageType::Sliced;
    back.color = {0.12f, 0.16f, 0.22f, 0.98f};
    PhoneScreen::Label("Title", card, "Jadi Pak Ogah di Putaran Balik", 40, kGold, 40, 26, 960, 60,
                       engine::TextAnchor::MiddleCenter, true);
    for (std::size_t i = 0; i < kTutorialSteps.size(); ++i) {
        // Each step is 118 below the one before, which leaves 22 between badges of 96.
        const float y = 110.0f + 118.0f * static_cast<float>(i);
        RectTransform& badge =
            PhoneScreen::Box("Step Icon " + std::to_string(i), card, 60, y, 96, 96);
        auto& plate = badge.gameObject().AddComponent<engine::Image>();
        plate.sprite = rounded;
        plate.type = engine::ImageType::Sliced;
        plate.color = kPanel;
        RectTransform& iconRect = PhoneScreen::Stretch("Icon", badge);
        // Twelve in from each side leaves 72 of the badge's 96 for the icon.
        iconRect.SetOffsetMin({12, 12});
        iconRect.SetOffsetMax({-12, -12});
        auto& icon = iconRect.gameObject().AddComponent<engine::Image>();
        icon.sprite = engine::Resources::Load<engine::Sprite>(kTutorialSteps[i].icon);
        icon.preserveAspect = true;
        PhoneScreen::Label("Step " + std::to_string(i), card, kTutorialSteps[i].text, 28, kInk, 180,
                           y, 800, 96, engine::TextAnchor::MiddleLeft);
    }
    engine::Toggle& tick = TickBox(card, rounded);
    // Spans 700 to 980 on the card, clear of the tick row, which ends at 580.
    RectTransform& playRect = PhoneScreen::Box("Play Button", card, 700, 462, 280, 80);
    engine::Button& play = PhoneScreen::MakeButton(playRect, rounded, kGo, nullptr);
    PhoneScreen::Label("Label", playRect, "Mulai Main", 32, Color::White(), 0, 0, 280, 80,
                       engine::TextAnchor::MiddleCenter, true);
    tutorial.Configure(&window.gameObject(), &tick, &play, &player);
    // Hidden from the start. The tutorial received the window above and can show it when it is
    // wanted.
    window.gameObject().SetActive(false);
}

}  // namespace

void UTurnScene::Build(engine::Scene& scene) {
    // Comes first, so that the HUD's own later step is queued before the one added below.
    GamePlay::BuildWithoutStreet(scene);
    BuildCamera();
    BuildRoad();
    BuildTraffic();
    GameObject& player = BuildPlayer();
    // After the HUD's own step, whose corner the whistle joins.
    engine::SceneManager::Get().BuildLater([&player](engine::Scene& built) {
        const std::string area =
            std::string(GamePlay::HudObject) + "/Safe Area/Player Status/Area Name";
        // A missing label or text is passed over, and the rest of the step still runs.
        if (GameObject* label = built.Find(area)) {
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = SceneDisplayNames::ForScene(built.name());
        }
        if (auto* whistle = player.GetComponent<TopDownWhistle>())
            BuildWhistle(built, *whistle);
        BuildFeedback();
        BuildNightGlow(built);
        if (auto* controller = player.GetComponent<TopDownPlayerController>())
            BuildTutorial(*controller);
        if (auto* crash = player.GetComponent<TopDownPlayerCrash>()) {
            HighwayCrashEffect& flash = BuildFlash();
            GameObject* trail = built.Find("Flight Trail");
            // Configure takes flash and trail together, so the trail is passed again, or it would
            // be lost. It is found by the name given in BuildPlayer, and the two names must stay
            // the same.
            crash->Configure(&flash, trail ? trail->GetComponent<engine::LineRenderer>() : nullptr);
        }
    });
}

}  // namespace kv
