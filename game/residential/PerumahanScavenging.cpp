/*
 * Runs the player's search for scrap in the street and his way into a house. Each ready frame
 * either offers the nearest door or loot, or carries on the work under way, as the scene's working
 * flag says. Interact turns an offer into a timed search; a pickup is then settled at once, while
 * a bin opens one of two games and waits for its window to close. EndWork gives the controls back.
 * The working, workNode and travelling values on the scene are shared state, so a path that sets
 * them must also clear them or leave the scene.
 */
#include "game/residential/PerumahanScavenging.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/life/AreaTable.h"
#include "game/core/session/LifeAction.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/player/effects/PlayerFlySwarm.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/looks/TovanPlayerVisual.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/residential/ScrapCatalog.h"
#include "game/residential/bins/BinCarromView.h"
#include "game/residential/bins/BinSnakesView.h"

namespace kv {
namespace {

constexpr float kPulsePeriod = 1.1f;
constexpr float kPulseDepth = 0.08f;
constexpr float kLockedAlpha = 0.35f;

// A locked group is dimmed and also stops taking touches; both flags are needed, since alpha alone
// would leave the controls usable. A missing group is skipped.
void SetGroup(engine::CanvasGroup* group, bool locked) {
    if (group == nullptr)
        return;
    group->alpha = locked ? kLockedAlpha : 1.0f;
    group->blocksRaycasts = !locked;
    group->interactable = !locked;
}

engine::CanvasGroup* GroupAt(const engine::Scene& scene, const char* path) {
    engine::GameObject* found = scene.Find(path);
    return found != nullptr ? found->GetComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace

// Call this once per component: each call adds another click listener, and one tap would then run
// Interact more than once.
void PerumahanScavenging::Configure(const Parts& parts) {
    scene_ = parts.scene;
    action_ = parts.action;
    hint_ = parts.hint;
    notice_ = parts.notice;
    joystick_ = parts.joystick;
    actions_ = parts.actions;
    carrom_ = parts.carrom;
    snakes_ = parts.snakes;
    enterHouse_ = parts.enterHouse;
    pose_.SetFrames(parts.searchFrames);
    if (engine::Button* button = action_.get()) {
        if (engine::GameObject* label = button->gameObject().FindChild("Label"))
            actionLabel_ = label->GetComponent<engine::Text>();
        button->onClick.AddListener([this] { Interact(); });
    }
    ShowAction(false);
    // The text sits inside a panel, so the notice is shown and hidden through the parent object.
    // Hiding the text alone would leave its panel on screen.
    if (engine::Text* notice = notice_.get())
        notice->transform().parent()->gameObject().SetActive(false);
}

void PerumahanScavenging::Start() {
    if (!carrom_ || !snakes_) {
        // Without its games a bin could be paid for and never searched: the street stays shut.
        engine::Log::Error(NotPrepared);
        if (scene_)
            scene_->SetEnabled(false);
        SetEnabled(false);
        return;
    }
    session_ = LifeGameSession::FindInScene(gameObject().scene());
    // The player and his visual are looked up here and not in Configure, and the pose needs both
    // before a search can begin.
    if (const engine::Scene* scene = gameObject().scene()) {
        player_ = scene->FindFirstObjectOfType<PlayerLocomotion2D>();
        pose_.Configure(player_.get(), scene->FindFirstObjectOfType<TovanPlayerVisual>());
        // The place dispatcher gives the HUD's control groups after the street is built.
        if (!joystick_)
            joystick_ = GroupAt(*scene, "Gameplay HUD/Safe Area/Touch Controls");
        if (!actions_)
            actions_ = GroupAt(*scene, "Gameplay HUD/Safe Area/Action Buttons");
    }
    // The flag keeps this window from being added twice and tells OnDestroy whether there is
    // anything to remove.
    if (session_ && !registered_) {
        session_->AddModalWindow(this);
        registered_ = true;
    }
    ShowNotice(Welcome, 8.0f);
}

// Update and Interact both stop here until the session has taken the arrival. Once travelling is
// set, the street stays inert until the next scene replaces it.
bool PerumahanScavenging::Ready() {
    return scene_ && session_ && player_ && session_->ArrivalInitialized() && !scene_->travelling;
}

// The label keeps its old words after the panel is hidden, so a hidden panel must read as empty.
std::string PerumahanScavenging::Notice() const {
    const engine::Text* notice = notice_.get();
    if (notice == nullptr || !notice->transform().parent()->gameObject().activeSelf())
        return {};
    return notice->text;
}

void PerumahanScavenging::ShowNotice(const std::string& text, float seconds) {
    engine::Text* notice = notice_.get();
    if (notice == nullptr)
        return;
    notice->text = text;
    notice->transform().parent()->gameObject().SetActive(true);
    // Real time is used so that a notice also runs out while the game clock is stopped. A newer
    // notice replaces both the text and the deadline of the one before.
    noticeUntil_ = engine::Time::unscaledTime() + seconds;
}

// Called every frame by the offers, so the state is compared first and SetActive runs only on a
// real change.
void PerumahanScavenging::ShowAction(bool shown) {
    engine::Button* button = action_.get();
    if (button != nullptr && button->gameObject().activeSelf() != shown)
        button->gameObject().SetActive(shown);
}

// Movement and both touch groups are locked together. Every Lock(true) needs a matching
// Lock(false), unless the scene is being left.
void PerumahanScavenging::Lock(bool locked) {
    if (PlayerLocomotion2D* player = player_.get())
        player->SetInteractionLocked(locked);
    SetGroup(joystick_.get(), locked);
    SetGroup(actions_.get(), locked);
}

void PerumahanScavenging::Update() {
    if (!Ready())
        return;
    if (scene_->working)
        Work();
    else
        Offer();
    if (engine::Text* notice = notice_.get()) {
        engine::GameObject& panel = notice->transform().parent()->gameObject();
        if (panel.activeSelf() && engine::Time::unscaledTime() > noticeUntil_)
            panel.SetActive(false);
    }
}

ScavengeNode* PerumahanScavenging::FindNearbyLoot() const {
    candidates_.clear();
    const auto& nodes = scene_->Nodes();
    for (const engine::Ref<ScavengeNode>& ref : nodes) {
        const ScavengeNode* node = ref.get();
        if (node == nullptr) {
            // A lost node still takes a slot, marked used and unavailable so that it should not be
            // chosen. Skipping it would shift the later entries, and the index found below would
            // point at the wrong node.
            candidates_.push_back({ScavengeNodeKind::Pickup, {}, true, false});
            continue;
        }
        candidates_.push_back({node->kind, node->Point(), node->used, node->IsAvailable()});
    }
    const engine::Vec3 at = player_->transform().position();
    const int found = ScavengeRules::FindNearbyLoot(candidates_, {at.x, at.y});
    return found < 0 ? nullptr : nodes[static_cast<std::size_t>(found)].get();
}

void PerumahanScavenging::Offer() {
    PlayerLocomotion2D& player = *player_;
    if (player.IsDead()) {
        OfferWhileDead();
        return;
    }
    // Clearing the offer also makes the next loot offer count as new, so its label and hint are
    // written again once the lock or window is gone.
    if (player.InteractionLocked() || scene_->PedestrianUIOpen()) {
        current_ = nullptr;
        nearbyHouse_.reset();
        ShowAction(false);
        Pulse();
        return;
    }
    // A door comes before loot: when both are in reach, only the door is offered and the loot is
    // not looked for.
    if (!OfferHouse())
        OfferLoot();
    // The key follows the button's visibility, so E does nothing when no action is on offer.
    if (action_ && action_->gameObject().activeSelf() &&
        engine::Input::Main().GetKeyDown(engine::Key::E))
        Interact();
    Pulse();
}

// The offers are dropped first, so neither a door nor loot can be acted on after death.
void PerumahanScavenging::OfferWhileDead() {
    current_ = nullptr;
    nearbyHouse_.reset();
    ShowAction(false);
    if (!scene_->IsBusy())
        return;
    // Nothing stays open over a dead man: the place's window closes, else the controls return.
    if (LocationInteraction2D* dispatcher = scene_->Dispatcher();
        dispatcher != nullptr && dispatcher->DialogOpen())
        dispatcher->Close(true);
    else
        Lock(false);
}

std::optional<HouseDoor> PerumahanScavenging::FindNearbyHouse() const {
    const engine::Vec3 at = player_->transform().position();
    return ScavengeRules::FindNearbyHouse(session_->State(), scene_->OriginBlock(), {at.x, at.y},
                                          player_->IsExhausted());
}

bool PerumahanScavenging::OfferHouse() {
    nearbyHouse_ = FindNearbyHouse();
    if (!nearbyHouse_)
        return false;
    // With no loot remembered, walking from the door to a bin counts as a change, which makes
    // OfferLoot replace the door's label and hint.
    current_ = nullptr;
    ShowAction(true);
    if (engine::Text* label = actionLabel_.get(); label != nullptr && label->text != EnterLabel)
        label->text = EnterLabel;
    if (engine::Text* hint = hint_.get(); hint != nullptr && hint->text != EnterHint)
        hint->text = EnterHint;
    return true;
}

void PerumahanScavenging::OfferLoot() {
    ScavengeNode* spot = FindNearbyLoot();
    // The comparison must come before current_ is overwritten. It keeps the offer sound to one
    // play per spot instead of one per frame.
    const bool changed = spot != current_.get();
    current_ = spot;
    ShowAction(spot != nullptr);
    if (spot == nullptr) {
        if (engine::Text* hint = hint_.get())
            hint->text = IdleHint;
        return;
    }
    const PlayerVitals& vitals = session_->State().vitals;
    const bool bin = spot->kind == ScavengeNodeKind::Bin;
    if (changed) {
        if (bin)
            SpeechBubbleSfx::Play();
        else
            sounds_.Offered();
        if (engine::Text* label = actionLabel_.get())
            label->text = (bin ? "Cari barang: " : "Ambil ") + spot->Title();
    }
    // The hint is rebuilt for a new spot or when a loss multiplier has moved since it was last
    // shown, so the cost stays right while he stands still and no text is formatted on idle
    // frames.
    if (changed || vitals.LossMultiplier() != shownLoss_ ||
        vitals.HungerLossMultiplier() != shownHungerLoss_) {
        shownLoss_ = vitals.LossMultiplier();
        shownHungerLoss_ = vitals.HungerLossMultiplier();
        if (engine::Text* hint = hint_.get())
            hint->text = BinLootResult::CostHint(spot->kind, vitals);
    }
}

void PerumahanScavenging::Pulse() {
    engine::Button* button = action_.get();
    if (button == nullptr)
        return;
    float scale = 1.0f;
    // Only loot makes the button pulse, because a door offer leaves current_ empty. The wave
    // starts at 0, so the scale goes from 1 to 1.08 after 0.55 s and back to 1 at 1.1 s. Resetting
    // pulse_ makes the next offer start at normal size.
    if (button->gameObject().activeSelf() && current_) {
        pulse_ += engine::Time::deltaTime();
        const float wave =
            0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * pulse_ / kPulsePeriod);
        scale = 1.0f + kPulseDepth * wave;
    } else {
        pulse_ = 0.0f;
    }
    button->transform().SetLocalScale({scale, scale, 1});
}

// Both the button and the E key end here, so everything the offer assumed is tested again before
// anything is paid.
void PerumahanScavenging::Interact() {
    if (!Ready() || scene_->IsBusy() || player_->InteractionLocked() || player_->IsDead())
        return;
    if (nearbyHouse_) {
        // Only the door he still stands before: he may have moved since it was offered.
        const std::optional<HouseDoor> door = FindNearbyHouse();
        if (door && door->id == nearbyHouse_->id)
            EnterHouse(*door);
        return;
    }
    ScavengeNode* spot = current_.get();
    const engine::Vec3 at = player_->transform().position();
    // The spot may have been used or left behind since it was offered, so range is measured from
    // where he stands now.
    if (spot == nullptr || spot->used || !spot->InRange(at.x, at.y))
        return;
    // This must come before StartWork, which charges a bin at once.
    if (!ScavengeRules::CanAfford(session_->State().vitals, spot->kind)) {
        ShowNotice(std::string(ScavengeRules::NotEnoughStrength), NoticeSeconds);
        return;
    }
    StartWork(*spot);
}

// Setting working makes Update call Work from the next frame on. A bin is paid here, but a pickup
// is charged only in FinishPickup, so a pickup cut short by death costs nothing.
void PerumahanScavenging::StartWork(ScavengeNode& spot) {
    scene_->working = true;
    scene_->workNode = &spot;
    Lock(true);
    ShowAction(false);
    const bool bin = spot.kind == ScavengeNodeKind::Bin;
    // The duration returned by the pose, not the one passed in, decides when the search ends.
    duration_ = pose_.Begin(bin, bin ? BinSeconds : PickupSeconds);
    HideNotice();
    const engine::Vec3 at = player_->transform().position();
    // He turns towards the spot: with the spot at x 3 and the player at x 5 the sprite is flipped.
    if (engine::SpriteRenderer* visual = player_->Visual())
        visual->SetFlipX(spot.Point().x < at.x);
    elapsed_ = 0.0f;
    playing_ = false;
    if (bin)
        PayBin(spot);
}

void PerumahanScavenging::EnterHouse(const HouseDoor& door) {
    // Tested before the record is touched, so a scene that cannot be loaded leaves no entry
    // behind.
    if (!engine::SceneManager::Get().CanLoadScene(areas::Burglary)) {
        ShowNotice(NoHouseScene, NoticeSeconds);
        return;
    }
    RentalGameState& record = session_->State();
    const auto& entered = record.enteredHouses;
    if (std::find(entered.begin(), entered.end(), door.id) != entered.end())
        return;
    // Controls are locked before the position is read and saved, and only the failed save below
    // unlocks them. On success they stay locked until the scene is gone.
    Lock(true);
    const engine::Rigidbody2D* body = player_->Body();
    const engine::Vec3 at = player_->transform().position();
    const engine::Vec2 position = body != nullptr ? body->position() : engine::Vec2{at.x, at.y};
    const engine::SpriteRenderer* visual = player_->Visual();
    const bool saved = ScavengeRules::EnterHouse(record, door, scene_->OriginBlock(), position,
                                                 visual != nullptr && visual->flipX(),
                                                 [this] { return session_->TrySave(); });
    if (!saved) {
        Lock(false);
        ShowNotice(std::string(ScavengeRules::EntryNotSaved), NoticeSeconds);
        return;
    }
    // From here Ready is false, so no further offer or second entry can start while the next scene
    // loads.
    scene_->travelling = true;
    nearbyHouse_.reset();
    ShowAction(false);
    const int flies = PlayerFlySwarm::CountAt(record.SecondsSinceBath());
    // The fly count goes only to the callback; the direct load is the fallback when none was
    // given.
    if (enterHouse_)
        enterHouse_(flies);
    else
        engine::SceneManager::Get().LoadScene(areas::Burglary);
}

void PerumahanScavenging::HideNotice() {
    if (engine::Text* notice = notice_.get())
        notice->transform().parent()->gameObject().SetActive(false);
}

void PerumahanScavenging::PayBin(ScavengeNode& node) {
    // Paid and marked before its game: leaving the game early must not give the bin back.
    session_->Run(LifeAction::Plain([&](RentalGameState& record) {
        record.ApplyVitalsLoss(0, ScavengeRules::EnergyCost(node.kind),
                               ScavengeRules::NutritionCost(node.kind), "Luka fatal");
        record.scavenging.MarkUsed(node.block, node.index, record.gameSeconds);
        return true;
    }));
    // The record and the node each keep a used mark. Both must be set, or the bin could be offered
    // again in this visit or after the record is next read.
    node.used = true;
    const RentalGameState& record = session_->State();
    scene_->RefreshLoot(record.scavenging, record.gameSeconds);
    sounds_.StartRustle();
}

void PerumahanScavenging::Work() {
    if (playing_) {
        WaitForBinGame();
        return;
    }
    ScavengeNode* node = scene_->workNode.get();
    // A vanished node or a death ends the search early through FinishSearch, which then skips both
    // the reward and the game and goes to EndWork.
    if (node == nullptr || player_->IsDead()) {
        FinishSearch(node);
        return;
    }
    elapsed_ += engine::Time::deltaTime();
    pose_.Show(elapsed_, duration_);
    const bool bin = node->kind == ScavengeNodeKind::Bin;
    if (engine::Text* hint = hint_.get())
        hint->text = (bin ? "Mencari di bak sampah... " : "Mengambil barang... ") +
                     std::to_string(ScavengeRules::Progress(elapsed_, duration_)) + "%";
    if (elapsed_ >= duration_)
        FinishSearch(node);
}

// Sound and pose stop on every path. A bin returns without EndWork, so working stays true and the
// controls stay locked until its game has closed.
void PerumahanScavenging::FinishSearch(ScavengeNode* node) {
    sounds_.StopRustle();
    pose_.End();
    if (node != nullptr && !player_->IsDead()) {
        if (node->kind == ScavengeNodeKind::Bin) {
            OpenBinGame();
            return;
        }
        FinishPickup(*node);
    }
    EndWork();
}

void PerumahanScavenging::OpenBinGame() {
    engine::IRandom& random = engine::SharedRandom();
    // The choice is stored because WaitForBinGame needs it to know which window to watch. With a
    // chance of 0.4, a draw of 0.39 gives snakes and 0.4 gives carrom.
    LastBinGame =
        random.Value() < snakesChance ? BinLootGame::SnakesAndLadders : BinLootGame::Carrom;
    const std::int32_t seed = random.Range(0, 2147483647);
    engine::Text* hint = hint_.get();
    if (LastBinGame == BinLootGame::SnakesAndLadders) {
        if (hint != nullptr)
            hint->text = SnakesHint;
        snakes_->Open(seed, [this](BinSnakesRound& round) { return ResolveSnakes(round); });
    } else {
        if (hint != nullptr)
            hint->text = CarromHint;
        carrom_->Open(seed, [this](BinCarromRound& round) { return ResolveCarrom(round); });
    }
    // From the next frame Work only waits for the window, so the finished search timer cannot open
    // a second game.
    playing_ = true;
}

void PerumahanScavenging::WaitForBinGame() {
    BinGameWindow* window = LastBinGame == BinLootGame::SnakesAndLadders
                                ? static_cast<BinGameWindow*>(snakes_.get())
                                : static_cast<BinGameWindow*>(carrom_.get());
    // Without a window nothing could report the end, so the work is closed here to keep the player
    // from staying locked.
    if (window == nullptr) {
        EndWork();
        return;
    }
    if (player_->IsDead())
        window->Abort();  // a dead man is told nothing of what the bin held
    if (window->Closed())
        EndWork();
}

std::string PerumahanScavenging::ResolveCarrom(BinCarromRound& round) {
    return Resolve([&](PlayerInventoryData& bag) { return BinLootResult::Carrom(round, bag); });
}

std::string PerumahanScavenging::ResolveSnakes(BinSnakesRound& round) {
    return Resolve([&](PlayerInventoryData& bag) { return BinLootResult::Snakes(round, bag); });
}

// Shared ending of both games: the round's reward is claimed inside a session action, so the bag
// is changed on the live record. The same text goes to the street's notice and back to the game
// that asked.
std::string PerumahanScavenging::Resolve(
    const std::function<BinLootResult(PlayerInventoryData&)>& play) {
    BinLootResult result;
    if (session_) {
        // Kept in memory when the disk fails; the HUD's notice says so until a save succeeds.
        session_->Run(LifeAction::Plain([&](RentalGameState& record) {
            result = play(record.inventory);
            return true;
        }));
    }
    if (result.gained)
        sounds_.Gained();
    ShowNotice(result.text, ResultSeconds);
    return result.text;
}

void PerumahanScavenging::FinishPickup(ScavengeNode& node) {
    bool taken = false;
    // Kept in memory when the disk fails; the HUD's notice says so until a save succeeds.
    session_->Run(LifeAction::Plain([&](RentalGameState& record) {
        // The item is added first, so a full bag returns before any cost or used mark and the item
        // can be tried again later.
        taken = ScrapCatalog::Add(record.inventory, node.product, 1);
        if (!taken)
            return false;
        record.ApplyVitalsLoss(0, ScavengeRules::EnergyCost(node.kind),
                               ScavengeRules::NutritionCost(node.kind), "Luka fatal");
        record.scavenging.MarkUsed(node.block, node.index, record.gameSeconds);
        return true;
    }));
    if (!taken) {
        ShowNotice(std::string(BinLootResult::PickupBagFull), NoticeSeconds);
        return;
    }
    node.used = true;
    sounds_.Gained();
    ShowNotice(BinLootResult::GainNotice(node.Title()), NoticeSeconds);
}

// The one way out of finished work. Forgetting current_ makes the next frame search for loot
// afresh, and the world is refreshed only after the working state has been cleared.
void PerumahanScavenging::EndWork() {
    playing_ = false;
    scene_->working = false;
    scene_->workNode = nullptr;
    current_ = nullptr;
    Lock(false);
    scene_->RefreshWorld();
}

void PerumahanScavenging::OnDisable() {
    // The scene stops waiting for the games: neither may answer into a street that is gone.
    if (BinCarromView* carrom = carrom_.get())
        carrom->Abort();
    if (BinSnakesView* snakes = snakes_.get())
        snakes->Abort();
    sounds_.StopRustle();
    pose_.End();
    playing_ = false;
    // Controls are released only if this street's own work held them. On the way into a house
    // working is false, so that lock is left in place.
    if (scene_ && scene_->working) {
        scene_->working = false;
        scene_->workNode = nullptr;
        Lock(false);
    }
}

void PerumahanScavenging::OnDestroy() {
    // The session may outlive the street by a frame of the unload: it must not ask a window gone.
    if (LifeGameSession* session = session_.get(); session != nullptr && registered_)
        session->RemoveModalWindow(this);
    registered_ = false;
}

}  // namespace kv
