#pragma once
// RentalDialogueUI: the one bottom conversation panel of a side-view scene. It shows one line at
// a time under the speaker's name, with the player's portrait on the left and the other party's
// on the right, a Next button, a close button and up to three numbered choices.
//
// The landlady's talks are its own (at her house, on the phone, at the room door); every other
// scripted exchange borrows it through a Begin and owns it until it closes: the showroom's
// greeting, the taxi base's notice, a keeper asked to charge the phone, a taxi passenger, the
// roadside mechanic, Siskae at her fuel kiosk and the street's walkers. Only one host holds it at a
// time; Next, a choice and Close go to the host that holds it.
//
// While a talk runs the player stands still, the touch controls are hidden and the life clock
// does not move (the panel is one of the controller's modal windows). Lines fade and slide in
// over 0.22 s of real time and the panel rises in over 0.28 s; the buttons wait for both.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/core/session/ModalWindowSource.h"
#include "game/shops/ShowroomAccount.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class ConversationPanelMotion;
class DatingMeetingTalk;
class LifeGameSession;
class LocationPoint2D;
class PlayerLocomotion2D;
class RentalGameState;

// A street person in a talk, as the panel needs him: the name over his lines and his portrait
// (a captured head, or the cropped sprite of his look, shown mirrored).
struct ConversationWalker {
    std::string displayName;
    engine::SpritePtr portrait;
    bool portraitFromLook = false;
};

// The roadside mechanic's side of his exchange: he owns its script; the panel passes Next, the
// choices and Close on to him.
class RoadsideMechanic {
public:
    virtual ~RoadsideMechanic() = default;
    virtual void Advance() = 0;
    virtual void Choose(int index) = 0;
    // Ends the exchange; the mechanic calls RentalDialogueUI::EndWorkshop from here.
    virtual void Close() = 0;
};

class RentalDialogueUI final : public engine::Component, public ModalWindowSource {
public:
    using Action = std::function<void()>;

    static constexpr float OpeningDuration = 0.28f;
    static constexpr float SpeakerTransitionDuration = 0.22f;
    static constexpr float PortraitSlide = 34.0f;
    static constexpr float WalkerPortraitRaise = 48.0f;
    static constexpr int ChoiceCount = 3;
    static constexpr const char* TapHintText = "Ketuk untuk lanjut";
    static constexpr const char* DefaultNextCaption = "Lanjut";
    static constexpr const char* LandladySpeaker = "IBU KONTRAKAN";
    static constexpr const char* RatnaSpeaker = "BU RATNA";
    static constexpr const char* PhoneSuffix = " \u00B7 TELEPON";
    static constexpr const char* RatnaOutside = "BU RATNA \u00B7 DI LUAR";
    static constexpr const char* MechanicSpeaker = "PAK BOWO";
    static constexpr const char* PassengerSpeaker = "PENUMPANG";
    static constexpr std::int32_t SurrenderPayment = 50'000;

    // The widgets (set by Install or by the scene; every one may be missing).
    struct Widgets {
        engine::GameObject* window = nullptr;
        engine::RectTransform* footer = nullptr;
        engine::Text* speaker = nullptr;
        engine::Text* dialogue = nullptr;
        engine::Image* playerPortrait = nullptr;
        engine::Image* motherPortrait = nullptr;
        engine::Button* next = nullptr;
        engine::Text* nextLabel = nullptr;
        engine::Button* close = nullptr;
        std::array<engine::Button*, ChoiceCount> choices{};
        std::array<engine::Text*, ChoiceCount> choiceLabels{};
        engine::RectTransform* choiceParent = nullptr;
        engine::CanvasGroup* joystick = nullptr;
        engine::CanvasGroup* actions = nullptr;
    };

    // The panel on a canvas of its own, added to `owner` (the scene's life controller object or
    // any object of the scene). The landlady's portrait is cut from her street figure.
    static RentalDialogueUI& Install(engine::GameObject& owner);
    // The first panel of a loaded scene, or null.
    static RentalDialogueUI* FindInScene(const engine::Scene* scene);

    // A new sprite of the upper 45 % of `sprite`, pivot at its bottom centre: the keepers' faces.
    static engine::SpritePtr KeeperPortrait(const engine::SpritePtr& sprite);
    // "1. text": the label of choice button `index`.
    static std::string OptionLabel(int index, const std::string& text);

    void Bind(const Widgets& widgets);
    void BindLife(LifeGameSession* life, PlayerLocomotion2D* player);
    // The draw of the street talks: a uniform number in [0, 1). Tests give a fixed one.
    void SetRandom(std::function<double()> draw) { random_ = std::move(draw); }
    // The landlady's portrait (the default other party).
    void SetLandladyPortrait(engine::SpritePtr sprite);
    void SetPlayerPortrait(engine::SpritePtr sprite);

    // ---- queries
    bool IsOpen() const;
    bool RatnaAtDoor() const { return IsOpen() && host_ == Host::RoomDoor; }
    bool RatnaPhoneOpen() const { return IsOpen() && host_ == Host::Call; }
    bool RatnaVisitConversationOpen() const {
        return IsOpen() && host_ == Host::House && (ratnaMeeting_ || ratnaCollection_);
    }
    bool ShowroomOpen() const { return IsOpen() && host_ == Host::Showroom; }
    bool OjekNoticeOpen() const { return IsOpen() && host_ == Host::Ojek; }
    bool PhoneChargingOpen() const { return IsOpen() && host_ == Host::Charging; }
    bool PassengerOpen() const { return IsOpen() && host_ == Host::Passenger; }
    bool WorkshopOpen() const { return IsOpen() && host_ == Host::Workshop; }
    bool FightConversationOpen() const { return IsOpen() && host_ == Host::Walker; }
    bool DatingMeetingOpen() const { return IsOpen() && host_ == Host::Dating; }
    bool FuelStationOpen() const { return IsOpen() && host_ == Host::Fuel; }
    // The place whose keeper speaks, or null.
    LocationPoint2D* LocationKeeper() const;
    // Open with the landlady: at her house or at the room door.
    bool RentalOpen() const;
    bool IsAnimating() const;
    bool CanAdvance() const;
    bool PlayerPortraitVisible() const;
    bool MotherPortraitVisible() const;
    bool ChoicesVisible() const;
    bool NextVisible() const;
    bool CloseVisible() const;
    bool ButtonsUsable() const { return buttonsUsable_; }
    std::string DialogueText() const;
    std::string SpeakerText() const;
    std::string NextCaption() const;
    std::vector<std::string> ChoiceTexts() const;  // the shown choices' labels
    int Stage() const { return stage_; }
    int Branch() const { return branch_; }
    engine::SpritePtr OtherPortrait() const;
    bool OtherPortraitPreservesAspect() const;
    bool ModalWindowOpen() const override { return IsOpen(); }

    // ---- the frame
    void Line(bool fromPlayer, const std::string& text);
    void Options(const std::vector<std::string>& labels);
    void WorkshopLine(bool fromPlayer, const std::string& message, const std::string& caption,
                      const std::vector<std::string>& options);
    void ShowWorkshop();
    void HideWorkshop();
    void HideConversation();
    void Next();
    void Choose(int index);
    void Close();
    // The joystick and the action buttons: shown and usable, or hidden and inert.
    void Controls(bool visible);
    // Ends the line animation and the slide-in at once (tests and screenshots).
    void FinishAnimations();

    // ---- the landlady
    void Begin(LocationPoint2D& place);
    bool BeginRatnaCall(Action finished);
    bool BeginRatnaAtDoor(Action exitRoom, Action onStay, bool finalWarning);
    void Render();

    // ---- the hosted talks
    void BeginShowroom(LocationPoint2D& place, Action onClose, Action onShop);
    void EndShowroom();
    void BeginOjekNotice(LocationPoint2D& place, const std::string& message, Action onClose,
                         Action onContinue);
    void EndOjekNotice();
    bool BeginPhoneCharging(LocationPoint2D& place, Action confirm);
    void EndPhoneCharging();
    // The date at the showroom: her seven lines. The last Next makes the meeting count and
    // saves it, then runs `onClose` and `onMet`; Close runs `onClose` alone.
    void BeginDatingMeeting(LocationPoint2D& place, Action onClose, Action onMet);
    void EndDatingMeeting();
    // Siskae's three lines at "BensinEceran". Her last Next runs `onShop` (true: the bill alone,
    // for a player who came without a bike), or with neither a bike nor a debt closes.
    void BeginFuelStation(LocationPoint2D& place, std::function<bool()> hasMotor,
                          std::function<bool()> hasDebt, Action onClose,
                          std::function<void(bool)> onShop);
    void EndFuelStation();
    bool BeginPassenger(engine::SpritePtr portrait, std::function<bool()> onBoard);
    void EndPassenger();
    bool BeginWorkshop(RoadsideMechanic& mechanic, engine::SpritePtr portrait);
    void EndWorkshop();
    bool BeginPoliceConversation(const ConversationWalker& walker,
                                 std::function<void(bool fight)> onChoice, Action onClose);
    bool BeginDebtCollectorConversation(const ConversationWalker& walker,
                                        const std::string& message,
                                        std::function<void(int)> onChoice, Action onClose,
                                        bool pinjol);
    void RefreshDebtCollectorConversation(const std::string& message, bool pinjol);
    bool BeginPoliceDefeatConversation(const ConversationWalker& walker, Action onClose);
    bool BeginPedestrianFarewell(const ConversationWalker& walker, const std::string& message,
                                 Action onClose);
    struct HelpAnswer {
        std::string answer;
        bool helped = false;
    };
    bool BeginPedestrianHelp(const ConversationWalker& walker, const std::string& greeting,
                             const std::string& request, std::function<HelpAnswer()> resolve,
                             Action onClose);
    bool BeginRentalSonConversation(const ConversationWalker& walker,
                                    std::function<void(bool fight)> onChoice);
    bool BeginFightConversation(const ConversationWalker& walker, bool surrendered,
                                std::int32_t amount, Action onClose, Action onBatuBacanReceived);

    // The street talks' tables: four surrender talks of five lines, four beaten-walker talks of
    // three ({0} is the amount).
    static const std::array<std::array<const char*, 5>, 4>& SurrenderDialogues();
    static const std::array<std::array<const char*, 3>, 4>& PedestrianSurrenderDialogues();
    // "N0" in the id-ID grouping: 12500 is "12.500".
    static std::string Grouped(std::int64_t amount);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Host {
        None,
        House,
        Call,
        RoomDoor,
        Showroom,
        Ojek,
        Charging,
        Passenger,
        Workshop,
        Walker,
        Dating,
        Fuel
    };
    enum class Walk { None, Police, Collector, Son, Farewell, Help, Beaten, Charm, Surrender };

    void FindSceneParts();
    RentalGameState* Record() const;
    std::string Nickname() const;
    bool PlayerLockedOrGone(bool needPlayer) const;
    bool WalkerRefused() const;
    void Open(bool hideControls);
    void LockPlayer(bool locked);
    void SlideIn();
    void SetButtonsInteractable(bool usable);
    void ResetLine();
    void ApplyTransition(float a);
    void PutOtherPortrait(const engine::SpritePtr& sprite, bool mirrored, bool raised);
    void RestoreLandladyLook();
    void ClearHost();
    // Lets go of the panel when `host` holds it; false when another host (or none) does.
    bool EndHost(Host host);
    void SetNextCaption(const std::string& caption);
    void SetCloseVisible(bool visible);
    bool ChargingPlaceUsable() const;
    bool EscapePressed() const;
    int Pick(int count);
    void CheckEachFrame();
    void CloseLandlady();
    void CloseWalker();
    // The landlady's stage machine.
    void LandladyNext();
    void LandladyChoose(int index);
    std::string PhoneAnswer();
    std::string CollateralTerms(bool& offer) const;
    void WalkerNext();
    void WalkerLine(bool fromPlayer, const std::string& text);
    void ShowroomNext();
    void ShowroomLine();
    void ChargingNext();
    void ChargingChoose(int index);
    void PassengerNext();
    void DatingNext();
    void FuelLine();
    void FuelNext();

    // widgets
    engine::Ref<engine::GameObject> window_;
    engine::Ref<engine::RectTransform> footer_;
    engine::Ref<engine::Text> speaker_;
    engine::Ref<engine::Text> dialogue_;
    engine::Ref<engine::Image> playerPortrait_;
    engine::Ref<engine::Image> motherPortrait_;
    engine::Ref<engine::Button> next_;
    engine::Ref<engine::Text> nextLabel_;
    engine::Ref<engine::Button> close_;
    std::array<engine::Ref<engine::Button>, ChoiceCount> choices_;
    std::array<engine::Ref<engine::Text>, ChoiceCount> choiceLabels_;
    engine::Ref<engine::RectTransform> choiceParent_;
    engine::Ref<engine::CanvasGroup> joystick_;
    engine::Ref<engine::CanvasGroup> actions_;
    engine::Ref<ConversationPanelMotion> panelMotion_;
    engine::Ref<engine::Text> tapHint_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::Ref<LifeGameSession> life_;
    engine::TexturePtr cornerTexture_;
    std::uint64_t motionToken_ = 0;
    bool registered_ = false;
    bool prepared_ = false;

    // remembered at preparation
    engine::SpritePtr rentalPortrait_;
    bool rentalPortraitPreserveAspect_ = true;
    std::string rentalNextCaption_ = DefaultNextCaption;
    engine::Vec2 playerRest_, otherRest_, otherScenePosition_;
    engine::Vec3 playerScale_{1, 1, 1}, otherScale_{1, 1, 1}, otherSceneScale_{1, 1, 1};

    // the line transition
    bool animating_ = false;
    bool fromPlayer_ = false;
    float elapsed_ = 0.0f;
    bool buttonsUsable_ = false;

    // the host
    Host host_ = Host::None;
    // landlady
    int stage_ = 0;
    int branch_ = -1;
    bool ratnaMeeting_ = false;
    bool ratnaCollection_ = false;
    std::optional<ShowroomMotor> offeredCollateral_;
    bool returnedCollateral_ = false;
    bool returnedCollateralOutside_ = false;
    Action finishRatnaCall_;
    Action leaveRoom_;
    Action finishDoorWarning_;
    // keeper places
    engine::Ref<LocationPoint2D> place_;
    Action closeHost_;
    Action continueHost_;
    int step_ = 0;
    engine::SpritePtr showroomPortrait_, ojekPortrait_, chargingPortrait_;
    // passenger and mechanic
    std::function<bool()> boardPassenger_;
    RoadsideMechanic* workshop_ = nullptr;
    // walker
    Walk walk_ = Walk::None;
    ConversationWalker walker_;
    int fightLine_ = 0;
    Action finishFightDialogue_;
    std::function<void(bool)> boolChoice_;
    std::function<void(int)> collectorChoice_;
    std::function<HelpAnswer()> resolveHelp_;
    std::string helpRequest_;
    bool helped_ = false;
    int talk_ = 0;
    bool offeredSurrenderPayment_ = false;
    std::int32_t fightReward_ = 0;
    Action receiveBatuBacan_;
    // the date
    std::shared_ptr<DatingMeetingTalk> datingTalk_;
    Action datingMet_;
    // the fuel kiosk
    std::function<bool()> fuelMotor_, fuelDebt_;
    std::function<void(bool)> fuelShop_;
    engine::SpritePtr fuelPortrait_;
    std::function<double()> random_;
};

}  // namespace kv
