/*
 * Runs the main menu: it reads the saved life to choose between Continue and Revive, leads a new
 * game through the overwrite question and the nickname, and loads the scene to play. Start wires
 * the controls, and the handlers that use the save first ask WaitingForCloud. Consent to replace a
 * life travels in overwriteApproved_ from ApproveOverwrite to the save in StartNewGame. The ways
 * into the game end in LoadScene, which locks the menu with busy_ and unlocks it if the load
 * fails. Cloud events subscribed in OnEnable make the menu read the save again.
 */
#include "game/core/menus/MainMenuController.h"

#include "engine/core/MainThread.h"
#include "game/core/ui/EscapeCloses.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/Guid.h"
#include "engine/base/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/menus/DeathHistoryView.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameAudioPreferences.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/online/PlayGamesCloudSave.h"
#include "game/online/PlayGamesSettings.h"
#include "game/online/WeeklyLeaderboardView.h"
#include "game/player/travel/TravelLoadingPanel.h"

namespace kv {

namespace {

// Survives the scene change that brings the menu up.
std::string& NextStartNotice() {
    // Start swaps the text for an empty one, so a notice is shown by one menu start and not by the
    // next.
    static std::string notice;
    return notice;
}

// One code point of UTF-8 at `i` (advancing it); a malformed or cut-off sequence gives its
// lead byte alone, as one unit.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. ASCII and stray continuation bytes below 0xC0 get
    // none and come back alone.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // i + extra is the index of the last byte needed. A three-byte lead with one byte after it, at
    // the end of the text, has 0 + 2 >= 2 and is treated as cut off.
    if (i + extra >= s.size())
        extra = 0;
    if (extra == 0) {
        ++i;
        return b;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. E2 80 A2 gives 2, then 0x80, then 0x2022.
    std::uint32_t cp = b & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            // Steps over the lead byte alone, so the byte that broke the sequence is read again as
            // the start of its own unit.
            ++i;
            return b;
        }
        cp = (cp << 6) | (c & 0x3Fu);
    }
    i += 1 + extra;
    return cp;
}

// Covers the Unicode spaces as well as the ASCII ones. The range that ends at 0x200A leaves out
// the zero-width space 0x200B, which TrimNickname therefore keeps.
bool IsWhiteSpace(std::uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// NextCodePoint returns a malformed byte as its own value, so a stray byte from 0x80 to 0x9F also
// counts as a control character and gets a nickname refused.
bool IsControl(std::uint32_t cp) {
    return cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

// Stores the references and nothing more. Start reads them to attach the handlers, so this has to
// be called before it.
void MainMenuController::Configure(engine::Button* play, engine::Button* continueButton,
                                   engine::Button* configuration, engine::Button* gear,
                                   engine::GameObject* namePanel, engine::InputField* name,
                                   engine::Text* nameError, engine::Button* begin,
                                   engine::Button* nameCancel, engine::GameObject* warningPanel,
                                   engine::Button* replace, engine::Button* keep,
                                   engine::GameObject* audioPanel, engine::Slider* soundSlider,
                                   engine::Text* soundValue, engine::Slider* musicSlider,
                                   engine::Text* soundtrackValue, engine::Button* audioClose,
                                   engine::Text* error) {
    newGame_ = play;
    resume_ = continueButton;
    settings_ = configuration;
    gear_ = gear;
    nicknameWindow_ = namePanel;
    nickname_ = name;
    nicknameError_ = nameError;
    start_ = begin;
    cancelNickname_ = nameCancel;
    overwriteWindow_ = warningPanel;
    confirmOverwrite_ = replace;
    cancelOverwrite_ = keep;
    settingsWindow_ = audioPanel;
    effects_ = soundSlider;
    effectsValue_ = soundValue;
    music_ = musicSlider;
    musicValue_ = soundtrackValue;
    closeSettings_ = audioClose;
    menuError_ = error;
}

// ---- set-up

void MainMenuController::Start() {
    for (engine::GameObject* w :
         {nicknameWindow_.get(), overwriteWindow_.get(), settingsWindow_.get()})
        ShowWindow(w, false);
    // Escape closes each window as its cancel or close button does.
    const engine::Ref<MainMenuController> self(this);
    // The handlers hold a Ref and not a plain this, so an Escape that arrives after the controller
    // is gone finds null and does nothing.
    for (engine::GameObject* w : {nicknameWindow_.get(), overwriteWindow_.get()}) {
        if (w != nullptr) {
            EscapeCloses::Attach(*w, [self] {
                if (MainMenuController* m = self.get())
                    m->CancelNewGame();
            });
        }
    }
    if (engine::GameObject* w = settingsWindow_.get()) {
        EscapeCloses::Attach(*w, [self] {
            if (MainMenuController* m = self.get())
                m->CloseSettings();
        });
    }
    // Has to come before RefreshSaveAvailability at the end of Start, which writes its own message
    // only into an empty error line; a waiting notice thus takes precedence.
    SetMenuError(std::exchange(NextStartNotice(), std::string()));

    engine::OnClick(newGame_.get(), [this] { NewGame(); });
    engine::OnClick(resume_.get(), [this] { Continue(); });
    engine::OnClick(settings_.get(), [this] { OpenSettings(); });
    // The button must exist before the refresh at the end of Start, which decides whether it is
    // shown.
    MakeReviveButton();
    engine::OnClick(gear_.get(), [this] { OpenSettings(); });

    auto& board = gameObject().AddComponent<WeeklyLeaderboardView>();
    // The last argument tells the board whether it may act: not during a scene load and not while
    // a window is open.
    board.Build(settings_.get(), leaderboardTrophy, leaderboardNotebook, leaderboardNotebookFont,
                weeklyLeaderboardId, showLeaderboardMoneyBreakdown,
                [this] { return !busy_ && !ModalOpen(); });
    weeklyLeaderboard_ = &board;

    engine::OnClick(start_.get(), [this] { StartNewGame(); });
    engine::OnClick(cancelNickname_.get(), [this] { CancelNewGame(); });
    engine::OnClick(confirmOverwrite_.get(), [this] { ApproveOverwrite(); });
    engine::OnClick(cancelOverwrite_.get(), [this] { CancelNewGame(); });
    engine::OnClick(closeSettings_.get(), [this] { CloseSettings(); });
    if (auto* s = effects_.get())
        s->onValueChanged.AddListener([this](float v) { SetEffects(v); });
    if (auto* s = music_.get())
        s->onValueChanged.AddListener([this](float v) { SetMusic(v); });
    if (auto* input = nickname_.get()) {
        input->onValueChanged.AddListener([this](const std::string&) { SetNicknameError(""); });
        // Enter confirms the name as the start button does; a refused name keeps the field
        // in edit (the field ends its edit right after this, so it is taken up again later).
        input->onSubmit.AddListener([this](const std::string&) {
            const engine::Ref<MainMenuController> still(this);  // the menu may be gone after
            StartNewGame();
            engine::MainThread::Post([still] {
                MainMenuController* menu = still.get();
                // StartNewGame may have closed the name window to ask about an existing save; the
                // field must not take the input back then.
                if (menu == nullptr || !menu->NicknameOpen())
                    return;
                if (engine::InputField* field = menu->nickname_.get())
                    field->ActivateInputField();
            });
        });
    }

    RefreshSaveAvailability();
}

// Builds the Revive button as a copy of Continue, placed right after it among its siblings, so it
// takes over the look and layout without a reference of its own in Configure.
void MainMenuController::MakeReviveButton() {
    engine::Button* source = resume_.get();
    if (source == nullptr)
        return;
    engine::GameObject& original = source->gameObject();
    engine::GameObject& copy = engine::Instantiate(original, original.parent(), false);
    copy.SetSiblingIndex(original.GetSiblingIndex() + 1);
    copy.SetName("REVIVE");
    auto* button = copy.GetComponent<engine::Button>();
    if (button != nullptr) {
        // A copied control starts without handlers; make sure of it before wiring Revive.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { Revive(); });
    }
    if (engine::GameObject* label = copy.FindChild("Label")) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            // The caption includes the nickname, whose length varies, so the text may shrink from
            // its normal size down to 16.
            text->resizeTextForBestFit = true;
            text->resizeTextMinSize = 16;
            text->resizeTextMaxSize = text->fontSize;
            reviveLabel_ = text;
        }
    }
    // Stays hidden until RefreshSaveAvailability finds a dead life.
    copy.SetActive(false);
    revive_ = button;
}

void MainMenuController::OnEnable() {
    restoredToken_ = PlayGamesCloudSave::Restored().Subscribe([this] { RefreshCloudSave(); });
    changedToken_ = PlayGamesCloudSave::Changed().Subscribe([this] { RefreshCloudMessage(); });
}

// The subscribed handlers capture this, so they have to be removed before the controller can go
// away; otherwise a later cloud event would call into a destroyed object.
void MainMenuController::OnDisable() {
    PlayGamesCloudSave::Restored().Unsubscribe(restoredToken_);
    PlayGamesCloudSave::Changed().Unsubscribe(changedToken_);
    restoredToken_ = changedToken_ = 0;
}

// ---- save availability and the cloud

void MainMenuController::RefreshSaveAvailability() {
    std::optional<RentalGameState> life;
    bool unreadable = false;
    try {
        LifeSaveStore store = LifeSaveStore::Default();
        if (store.Exists()) {
            // Set just before Load and cleared right after it, so an exception from Load leaves it
            // true. One thrown by Exists leaves it false.
            unreadable = true;
            life = store.Load();
            unreadable = false;
            if (life->vitals.IsDead())
                DeathHistoryStore::Finish(store, *life);
        }
    } catch (const std::exception&) {
        life.reset();
    }
    // With both Continue and Revive hidden the player must learn why, and what New Game will do.
    if (unreadable && MenuError().empty())
        SetMenuError(UnreadableSaveError);
    else if (!unreadable && MenuError() == UnreadableSaveError)
        SetMenuError("");
    // Without a loaded life both are false, which hides Continue and Revive together.
    const bool alive = life && !life->vitals.IsDead();
    const bool dead = life && life->vitals.IsDead();
    if (auto* b = resume_.get())
        b->gameObject().SetActive(alive);
    if (auto* b = revive_.get())
        b->gameObject().SetActive(dead);
    if (dead && reviveLabel_)
        reviveLabel_->text = ReviveCaption + life->nickname;
}

// Also tells the player why nothing happens. RefreshCloudMessage takes the message away once the
// check has ended.
bool MainMenuController::WaitingForCloud() {
    if (!PlayGamesCloudSave::IsChecking())
        return false;
    SetMenuError(CloudWaitMessage);
    return true;
}

// Compares the text first, so that another error shown in the meantime is not wiped.
void MainMenuController::RefreshCloudMessage() {
    if (!PlayGamesCloudSave::IsChecking() && MenuError() == CloudWaitMessage)
        SetMenuError("");
}

// A restored save can bring a different life, other deaths and other volumes, so each view that
// shows them is read again.
void MainMenuController::RefreshCloudSave() {
    RefreshSaveAvailability();
    if (engine::Scene* scene = gameObject().scene()) {
        // The search includes inactive objects, because the history view switches itself off while
        // it is empty and would otherwise not be found when entries arrive.
        if (auto* history = scene->FindFirstObjectOfType<DeathHistoryView>(true))
            history->Refresh();
    }
    if (SettingsOpen())
        RefreshVolumes();
}

// ---- new game

void MainMenuController::NewGame() {
    if (Refused() || WaitingForCloud())
        return;
    SetMenuError("");
    // Consent belongs to one attempt; an approval from an earlier attempt must not carry over to
    // this one.
    overwriteApproved_ = false;
    bool exists = false;
    try {
        exists = LifeSaveStore::Default().Exists();
    } catch (const std::exception&) {
        exists = true;  // ask before touching a save that cannot even be looked at
    }
    if (exists)
        ShowWindow(overwriteWindow_.get(), true);
    else
        OpenNickname();
}

void MainMenuController::OpenNickname() {
    // Emptied without notifying, so the change listener stays out of it; the old error is cleared
    // explicitly on the next step.
    if (auto* input = nickname_.get())
        input->SetTextWithoutNotify("");
    SetNicknameError("");
    ShowWindow(nicknameWindow_.get(), true);
    if (auto* input = nickname_.get())
        input->ActivateInputField();
}

void MainMenuController::ApproveOverwrite() {
    // The approval must be set before the name is confirmed, or StartNewGame would send the player
    // back to this question.
    overwriteApproved_ = true;
    ShowWindow(overwriteWindow_.get(), false);
    OpenNickname();
}

void MainMenuController::CancelNewGame() {
    // In this flow busy_ is set after the new life has been stored, so there is nothing left to
    // call off.
    if (busy_)
        return;
    overwriteApproved_ = false;
    ShowWindow(overwriteWindow_.get(), false);
    ShowWindow(nicknameWindow_.get(), false);
    RefreshSaveAvailability();
}

void MainMenuController::StartNewGame() {
    // The start button and Enter both lead here, so the window has to be checked for being open
    // and the menu for being idle.
    if (busy_ || !NicknameOpen() || WaitingForCloud())
        return;
    const std::string name = TrimNickname(nickname_ ? nickname_->text() : std::string());
    if (std::string problem = NicknameProblem(name); !problem.empty()) {
        SetNicknameError(std::move(problem));
        return;
    }
    LifeSaveStore store = LifeSaveStore::Default();
    // Starts as true, so a failed look at the store counts as an existing save and the player is
    // asked before it is replaced.
    bool exists = true;
    try {
        exists = store.Exists();
    } catch (const std::exception&) {
    }
    // A save can turn up after NewGame looked, for example from a cloud restore. The question is
    // then asked here, and approving it opens the name window again with an empty field.
    if (exists && !overwriteApproved_) {
        ShowWindow(nicknameWindow_.get(), false);
        ShowWindow(overwriteWindow_.get(), true);
        return;
    }
    // Checked before the store is written, so a scene that cannot be loaded does not cost the
    // player his old life.
    if (!engine::SceneManager::Get().CanLoadScene(StartScene)) {
        SetNicknameError(StartMissingError);
        return;
    }
    // The death record is made from the old life, so it has to be taken before Save replaces that
    // life.
    if (exists) {
        try {
            RentalGameState old = store.Load();
            if (old.vitals.IsDead())
                DeathHistoryStore::Finish(store, old);
        } catch (const std::exception&) {
            // An unreadable old life has no death to record; the player agreed to replace it.
        }
    }
    RentalGameState life;
    life.nickname = name;
    life.money = RentalGameState::StartingCash;
    PlaceAtStart(life);
    try {
        // Passes on the player's consent; when no save was found and no question asked, it is
        // false.
        store.Save(life, overwriteApproved_);
    } catch (const std::exception&) {
        SetNicknameError(NewGameSaveError);
        return;
    }
    LoadScene(StartScene);
}

// ---- continue and revive

void MainMenuController::Continue() {
    if (Refused() || WaitingForCloud())
        return;
    // The button may be older than the save, so availability is worked out again and the button's
    // new state decides whether to go on.
    RefreshSaveAvailability();
    if (!resume_ || !resume_->gameObject().activeSelf())
        return;
    try {
        RentalGameState life = LifeSaveStore::Default().Load();
        // The life is loaded a second time here, since the refresh keeps no copy, and its state is
        // checked again before use.
        if (life.vitals.IsDead()) {
            RefreshSaveAvailability();
            return;
        }
        // A saved scene that is not a gameplay scene falls back to StartScene.
        const std::string target = IsGameplayScene(life.savedScene) ? life.savedScene : StartScene;
        if (!engine::SceneManager::Get().CanLoadScene(target)) {
            SetMenuError(ContinueMissingError);
            return;
        }
        LoadScene(target);
    } catch (const std::exception&) {
        SetMenuError(UnreadableSaveError);
    }
}

void MainMenuController::Revive() {
    if (Refused() || WaitingForCloud())
        return;
    // Checked first, so the life is not revived on disk when there is no scene to put it in.
    if (!engine::SceneManager::Get().CanLoadScene(StartScene)) {
        SetMenuError(StartMissingError);
        return;
    }
    try {
        LifeSaveStore store = LifeSaveStore::Default();
        RentalGameState life = store.Load();
        if (!life.vitals.IsDead()) {
            RefreshSaveAvailability();
            return;
        }
        // Must come before the changes below: it records the death under the old run id, and the
        // cause is cleared two steps later.
        DeathHistoryStore::Finish(store, life);
        // The history recognises a recorded death by its run id. Keeping the old one would make
        // the next death of this life look as if it were already recorded.
        life.runId = engine::NewGuidN();
        life.vitals.deathCause.clear();
        life.vitals.hp = PlayerVitals::MaxHp;
        life.caughtPickpocket = false;
        life.showroom.ParkOwnedMotorsAfterRevival(life.gameSeconds);
        PlaceAtStart(life);
        // Read after Finish, so the profile written back with the revived life includes the death
        // just recorded.
        LifeSaveStore::Profile profile = store.ReadProfile();
        store.WriteLife(profile, life, false);
    } catch (const std::exception&) {
        SetMenuError(ReviveError);
        return;
    }
    LoadScene(StartScene);
}

// New and revived lives both pass through here, so they begin in the same scene, at the same spot
// and facing the same way.
void MainMenuController::PlaceAtStart(RentalGameState& state) {
    state.savedScene = StartScene;
    state.hasPlayerPosition = true;
    state.facingLeft = false;
    state.playerX = StartX;
    state.playerY = StartY;
}

bool MainMenuController::LoadScene(const std::string& scene) {
    // Set before the load begins, so a further press during it is turned away.
    busy_ = true;
    SetButtonsInteractable(false);
    bool started = false;
    try {
        started = engine::SceneManager::Get().LoadScene(scene);
    } catch (const std::exception&) {
        // An exception is treated like a refused load, and both take the recovery path below.
        started = false;
    }
    if (started) {
        // Only a load still to come is covered: one that ran at once has already left the menu.
        if (engine::SceneManager::Get().HasPending())
            TravelLoadingPanel::CoverDeparture();
        return true;
    }
    busy_ = false;
    SetButtonsInteractable(true);
    // The refresh comes before the load error, because it may write or clear a message of its own;
    // in this order LoadError is what the player sees.
    RefreshSaveAvailability();
    SetMenuError(LoadError);
    return false;
}

void MainMenuController::SetButtonsInteractable(bool value) {
    for (engine::Button* b : {settings_.get(), resume_.get(), newGame_.get(), revive_.get()}) {
        if (b != nullptr)
            b->SetInteractable(value);
    }
}

// ---- settings

void MainMenuController::OpenSettings() {
    if (Refused())
        return;
    // The sliders and labels are brought up to date before the window appears.
    RefreshVolumes();
    PlayGamesSettings::AddTo(closeSettings_.get());
    ShowWindow(settingsWindow_.get(), true);
}

void MainMenuController::CloseSettings() {
    // Moving a slider changes the preferences at once, but this menu saves them only here, when
    // the window closes.
    GameAudioPreferences::Save();
    ShowWindow(settingsWindow_.get(), false);
}

void MainMenuController::SetEffects(float value) {
    GameAudioPreferences::SetEffects(value);
    RefreshLabels();
}

void MainMenuController::SetMusic(float value) {
    GameAudioPreferences::SetMusic(value);
    RefreshLabels();
}

// The sliders are set without notifying, otherwise their listeners would write the values just
// read back into the preferences. Since no listener runs, the labels are refreshed by hand.
void MainMenuController::RefreshVolumes() {
    if (auto* s = effects_.get())
        s->SetValueWithoutNotify(GameAudioPreferences::EffectsVolume());
    if (auto* s = music_.get())
        s->SetValueWithoutNotify(GameAudioPreferences::MusicVolume());
    RefreshLabels();
}

void MainMenuController::RefreshLabels() {
    if (effects_ && effectsValue_)
        effectsValue_->text = Percent(effects_->value());
    if (music_ && musicValue_)
        musicValue_->text = Percent(music_->value());
}

// ---- views and helpers

engine::RectTransform* MainMenuController::WeeklyLeaderboardButton() const {
    // Null until Start has built the board.
    return weeklyLeaderboard_ ? weeklyLeaderboard_->MenuButton() : nullptr;
}

bool MainMenuController::WeeklyLeaderboardOpen() const {
    return weeklyLeaderboard_ && weeklyLeaderboard_->IsOpen();
}

bool MainMenuController::ModalOpen() const {
    return SettingsOpen() || NicknameOpen() || OverwriteOpen() || WeeklyLeaderboardOpen();
}

std::string MainMenuController::NicknameError() const {
    return nicknameError_ ? nicknameError_->text : std::string();
}

std::string MainMenuController::MenuError() const {
    return menuError_ ? menuError_->text : std::string();
}

// Static, so it can be called without a menu at hand; the text waits until the next Start takes
// it.
void MainMenuController::TellOnNextStart(std::string text) {
    NextStartNotice() = std::move(text);
}

void MainMenuController::SetMenuError(std::string text) {
    if (auto* t = menuError_.get())
        t->text = std::move(text);
}

void MainMenuController::SetNicknameError(std::string text) {
    if (auto* t = nicknameError_.get())
        t->text = std::move(text);
}

void MainMenuController::ShowWindow(engine::GameObject* window, bool visible) {
    if (window == nullptr)
        return;
    if (visible)
        SpeechBubbleSfx::ShowUI(window);
    else
        SpeechBubbleSfx::HideUI(window);
}

bool MainMenuController::IsGameplayScene(std::string_view scene) {
    // One list for the menu and for the life controller that records the scene.
    return LifeGameSession::IsGameplayScene(scene);
}

std::string MainMenuController::TrimNickname(std::string_view input) {
    std::size_t begin = 0;
    std::size_t end = input.size();
    // `next` runs ahead by one code point, and `begin` follows only past a blank one, so the first
    // visible character is not skipped.
    while (begin < end) {
        std::size_t next = begin;
        if (!IsWhiteSpace(NextCodePoint(input, next)))
            break;
        begin = next;
    }
    // Walk forward, remembering where the last non-blank code point ended.
    std::size_t lastEnd = begin;
    // For two blanks, "Budi S" and one blank, begin is 2 and lastEnd finishes at 8, which keeps
    // the inner space. Text of blanks alone leaves both equal and gives an empty name.
    for (std::size_t i = begin; i < end;) {
        const std::uint32_t cp = NextCodePoint(input, i);
        if (!IsWhiteSpace(cp))
            lastEnd = i;
    }
    return std::string(input.substr(begin, lastEnd - begin));
}

// Code points from 0x10000 up take two units in UTF-16. "Ana" followed by one emoji thus counts 5,
// though it fills 7 bytes here.
int MainMenuController::Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t i = 0; i < text.size();)
        units += NextCodePoint(text, i) >= 0x10000 ? 2 : 1;
    return units;
}

// Expects a trimmed name, so one made of blanks arrives empty and gets the length error. The
// length is tested first and hides a character error in a name that is too long; an empty result
// means the name is accepted.
std::string MainMenuController::NicknameProblem(std::string_view trimmed) {
    const int units = Utf16Length(trimmed);
    if (units < 1 || units > MaxNicknameUnits)
        return NicknameLengthError;
    for (std::size_t i = 0; i < trimmed.size();) {
        const std::uint32_t cp = NextCodePoint(trimmed, i);
        if (IsControl(cp) || cp == '<' || cp == '>')
            return NicknameCharacterError;
    }
    return {};
}

std::string MainMenuController::Percent(float value) {
    const float scaled = value * 100.0f;
    // Halves go to the even number: 0.125 gives 12.5 and shows 12%, while 0.375 gives 37.5 and
    // shows 38%.
    return std::to_string(engine::RoundHalfEvenInt(scaled)) + "%";
}

}  // namespace kv
