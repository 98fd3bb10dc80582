// The talks other parts of the game hold in the conversation panel: the showroom's greeting,
// the taxi base's notice, a keeper asked to charge the phone, a taxi passenger, the roadside
// mechanic and the street's walkers. Each Begin takes the panel, each End or Close gives it
// back with the landlady's portrait and the Next caption restored.

#include <string>

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/shops/ShowroomPurchase.h"

namespace kv {
namespace {

// Null passes through at either gap: a place without a keeper, or a keeper without a
// SpriteRenderer, gives a null sprite. The callers hand that result straight to KeeperPortrait.
engine::SpritePtr KeeperSprite(const LocationPoint2D& place) {
    const engine::Transform* keeper = place.Keeper();
    if (keeper == nullptr)
        return nullptr;
    const auto* renderer = keeper->gameObject().GetComponent<engine::SpriteRenderer>();
    return renderer != nullptr ? renderer->sprite() : nullptr;
}

// Fills the first {0} only. The pattern comes in by value, so the edit is made on a copy and the
// talk tables stay as they are. "Nih, Rp{0}. Udah, segitu doang." with "75" becomes "Nih, Rp75.
// Udah, segitu doang."
std::string Format1(std::string pattern, const std::string& value) {
    const std::size_t at = pattern.find("{0}");
    // A pattern without the marker is returned unchanged; std::string::replace at npos would throw
    // std::out_of_range.
    if (at != std::string::npos)
        pattern.replace(at, 3, value);
    return pattern;
}

}  // namespace

// Talks for a player who gives up. The position in a row fixes the speaker: 0 player pleads, 1
// walker asks for money, 2 player offers it, 3 walker takes it, 4 walker turns it down. Only one
// of 3 and 4 is shown. Entry 2 spells the sum out in words while WalkerNext subtracts
// SurrenderPayment, so the two have to be changed together.
const std::array<std::array<const char*, 5>, 4>& RentalDialogueUI::SurrenderDialogues() {
    static const std::array<std::array<const char*, 5>, 4> kTalks{{
        {"Ampun, Bang. Gua nyerah. Gua orang susah, Bang, jangan dihajar lagi.",
         "Udah tau susah, masih aja ngajak gelut. Lo ada duit enggak?",
         "Ada, Bang. Gua cuma bisa kasih lima puluh ribu.",
         "Lima puluh? Sini dah, lumayan buat beli rokok.",
         "Simpen aja duit receh lo. Orang miskin kayak lo lebih butuh."},
        {"Udah, Bang, ampun. Gua cuma orang miskin, Bang.",
         "Terus ngapain lo ngajak ribut? Ada duit gak?", "Nih, Bang. Lima puluh ribu doang.",
         "Ya udah, sini. Buat rokok gua.", "Gak usah. Duit orang miskin gak bakal bikin gua kaya."},
        {"Ampun, Bang. Gua nyerah. Hidup gua udah susah, Bang.",
         "Lah, udah susah kok malah nyari ribut? Lo bawa duit gak?",
         "Ada nih, Bang. Cuma lima puluh ribu.",
         "Sini dah. Lumayan, gua gak perlu keluar duit buat rokok.",
         "Ambil lagi. Gua gak doyan duit orang kere."},
        {"Bang, ampun, Bang. Gua orang gak punya, jangan diterusin.",
         "Tadi lo yang ngajak gelut, kan? Sekarang lo ada duit gak?",
         "A-ada, Bang. Lima puluh ribu. Segitu aja.",
         "Ya udah, kasih sini. Lumayan buat beli rokok.",
         "Udah, pegang aja. Kasihan gua liat orang miskin."},
    }};
    return kTalks;
}

// Talks for a walker who gives up: 0 walker pleads, 1 player demands the money, 2 walker hands it
// over. WalkerNext puts the sum in place of {0} in entry 2, so a new row needs that marker there
// for the amount to show.
const std::array<std::array<const char*, 3>, 4>& RentalDialogueUI::PedestrianSurrenderDialogues() {
    static const std::array<std::array<const char*, 3>, 4> kTalks{{
        {"Udah, Bang, udah! Gua nyerah. Jangan pukul lagi.", "Ya udah, keluarin semua duit lo.",
         "Nih, Bang. Gua cuma bawa Rp{0}."},
        {"Iya, iya, lo menang. Udahan, Bang.", "Belum. Duit lo, keluarin semua.",
         "Nih, Rp{0}. Udah, segitu doang."},
        {"Ampun, Bang. Gua udah gak kuat.", "Kalau gitu, kasih semua duit yang lo bawa.",
         "Ya udah, nih. Adanya Rp{0}, Bang."},
        {"Gua nyerah, Bang. Besok gua masih harus kerja.",
         "Ya udah. Sebelum cabut, serahin semua duit lo.",
         "Nih, Rp{0}. Duit makan siang gua tuh, Bang."},
    }};
    return kTalks;
}

// ---- showroom

void RentalDialogueUI::BeginShowroom(LocationPoint2D& place, Action onClose, Action onShop) {
    host_ = Host::Showroom;
    place_ = &place;
    closeHost_ = std::move(onClose);
    continueHost_ = std::move(onShop);
    step_ = 0;
    // Made on the first showroom talk and reused by later ones, so the keeper's sprite is read
    // only while no portrait is held.
    if (!showroomPortrait_)
        showroomPortrait_ = KeeperPortrait(KeeperSprite(place));
    PutOtherPortrait(showroomPortrait_, false, false);
    RentalGameState* s = Record();
    // Read before the talk starts, because it decides whether the meeting is to be recorded once
    // the first line is out.
    const bool firstVisit = s != nullptr && !s->showroom.MetVina();
    Open(false);
    SetNextCaption(DefaultNextCaption);
    ShowroomLine();
    // Has to come after ShowroomLine: that call picks the place's own greeting while MetVina is
    // still false. Recording the meeting first would give a new visitor the "Mampir lagi" line
    // meant for someone returning.
    if (firstVisit) {
        life_->Run(LifeAction::Plain([](RentalGameState& r) {
            r.showroom.MeetVina();
            return true;
        }));
    }
    SlideIn();
}

// Speaks the line for step_: 0 is the keeper's greeting, 1 the player's question, anything higher
// the credit terms. Without a game record it returns at once and leaves the panel's text as it
// was.
void RentalDialogueUI::ShowroomLine() {
    const RentalGameState* s = Record();
    if (s == nullptr)
        return;
    const ShowroomAccount& room = s->showroom;
    // Either kind of credit counts, the one held on the account itself or the separate usedCredit.
    // The flag shapes both the greeting and the player's question.
    const bool credit = room.HasCredit() || room.usedCredit.HasCredit();
    const std::string nick = s->nickname;
    if (step_ == 0) {
        // The order of these cases matters. Running credit comes before a past purchase, and both
        // come before the first meeting, so the place's greeting is heard only by a player with no
        // credit, no purchase and no earlier meeting.
        if (credit) {
            // With both credits running, the financed motorbike is the one named. Bebek is named
            // only when usedCredit stands alone.
            const std::string model = room.HasCredit()
                                          ? ShowroomAccount::Name(room.financedMotor)
                                          : ShowroomAccount::Name(ShowroomMotor::Bebek);
            Line(false, "Halo lagi, " + nick + ". Cicilan " + model +
                            " kamu masih aktif. Rinciannya bisa kamu cek di tagihan showroom.");
        } else if (room.HasPurchased()) {
            Line(false, "Halo lagi, " + nick + "! Gimana " +
                            ShowroomAccount::Name(room.LastMotor()) +
                            " yang kamu beli? Silakan lihat motor lain kalau mau.");
        } else if (!room.MetVina() && place_) {
            Line(false, place_->Greeting());
        } else {
            Line(false, "Mampir lagi, " + nick + "? Yuk, lihat daftar motor dan harganya.");
        }
    } else if (step_ == 1) {
        Line(true, credit ? "Boleh, Mbak. Saya mau lihat daftar motor dan cek tagihan saya."
                          : "Boleh lihat daftar harga dan cara bayarnya, Mbak?");
    } else {
        // An empty reason means nothing blocks credit, and the general down payment sentence takes
        // its place. Otherwise the reason itself opens the line. The sentence on the used Bebek
        // follows in both cases.
        std::string reason = ShowroomPurchase::CreditBlockReason(*s, ShowroomMotor::Matic);
        if (reason.empty())
            reason = "Motor baru bisa dicicil bulanan dengan DP 10% dari harga tunai.";
        SetNextCaption("Lihat Daftar");
        Line(false,
             reason + " Bebek Jadul bekas bisa dibayar tunai atau dicicil mingguan tanpa DP.");
    }
}

// Two presses walk step_ from 0 to 2, and the third calls the shop callback. step_ then stays at 2
// and the panel is not closed here, so a further press calls the callback again.
void RentalDialogueUI::ShowroomNext() {
    if (step_ >= 2) {
        // Called through a local copy, so the callable outlives the call even if the shop ends
        // this talk and the member is replaced meanwhile.
        if (Action shop = continueHost_)
            shop();
        return;
    }
    ++step_;
    ShowroomLine();
}

// Gives the panel back only if the named host still holds it. A late End from one talk therefore
// cannot shut another's, and the false result tells the caller to skip its own cleanup too.
bool RentalDialogueUI::EndHost(Host host) {
    if (host_ != host)
        return false;
    ClearHost();
    HideConversation();
    RestoreLandladyLook();
    return true;
}

// Unlike EndPassenger, this leaves the player lock and the controls alone; the showroom opens the
// panel with Open(false).
void RentalDialogueUI::EndShowroom() {
    EndHost(Host::Showroom);
}

// ---- taxi base notice

void RentalDialogueUI::BeginOjekNotice(LocationPoint2D& place, const std::string& message,
                                       Action onClose, Action onContinue) {
    host_ = Host::Ojek;
    place_ = &place;
    closeHost_ = std::move(onClose);
    continueHost_ = std::move(onContinue);
    if (!ojekPortrait_)
        ojekPortrait_ = KeeperPortrait(KeeperSprite(place));
    PutOtherPortrait(ojekPortrait_, false, false);
    Open(false);
    // Tests the member, not the parameter, which has just been moved from. A notice without a
    // continue action gets the plain acknowledging caption.
    SetNextCaption(continueHost_ ? "Lanjut ke Peta" : "Mengerti");
    Line(false, message);
    SlideIn();
}

void RentalDialogueUI::EndOjekNotice() {
    EndHost(Host::Ojek);
}

// ---- phone charging at a shop

bool RentalDialogueUI::BeginPhoneCharging(LocationPoint2D& place, Action confirm) {
    // These refusals come before any member is changed, so a talk already in the panel is not
    // disturbed.
    if (IsOpen() || !panelMotion_ || PlayerLockedOrGone(true))
        return false;
    // place_ is set ahead of the check because ChargingPlaceUsable takes no place of its own. On
    // refusal the previous place goes back, so a failed Begin leaves no trace.
    engine::Ref<LocationPoint2D> previous = place_;
    place_ = &place;
    if (!ChargingPlaceUsable()) {
        place_ = previous;
        return false;
    }
    host_ = Host::Charging;
    continueHost_ = std::move(confirm);
    step_ = 0;
    // Built anew for each charging talk and dropped in EndPhoneCharging, unlike the showroom and
    // taxi base portraits, which are kept.
    chargingPortrait_ = KeeperPortrait(KeeperSprite(place));
    PutOtherPortrait(chargingPortrait_, false, false);
    Open(true);
    SetNextCaption(DefaultNextCaption);
    Line(true, "Permisi, boleh numpang cas HP?");
    SlideIn();
    return true;
}

// Only the first press counts. It shows the two options and sets step_ to 1, the value
// ChargingChoose insists on; from then on Next does nothing and the talk waits for a choice.
void RentalDialogueUI::ChargingNext() {
    if (step_ != 0)
        return;
    step_ = 1;
    Line(false, "Boleh. Titip di sini aja. Nanti balik ke sini buat ambil HP-mu, ya.");
    Options({"Titip HP", "Batal"});
}

// Index 0 hands the phone over and 1 cancels, in the order given to Options. Other indexes, or a
// choice before the options are up, are ignored.
void RentalDialogueUI::ChargingChoose(int index) {
    if (step_ != 1 || (index != 0 && index != 1))
        return;
    // The callback and the place's state are both taken before EndPhoneCharging, which clears the
    // host they belong to. The place is checked again here because it may have changed since the
    // talk began.
    Action confirm = continueHost_;
    const bool usable = ChargingPlaceUsable();
    EndPhoneCharging();
    // Runs last, with the panel hidden and the player unlocked, so the confirm action starts from
    // a free panel.
    if (index == 0 && usable && confirm)
        confirm();
}

// Only ClearHost depends on charging holding the panel. Hiding, restoring the landlady and
// unlocking the player happen on every call, unlike in the Ends built on EndHost.
void RentalDialogueUI::EndPhoneCharging() {
    const bool held = host_ == Host::Charging;
    if (held)
        ClearHost();
    HideConversation();
    RestoreLandladyLook();
    chargingPortrait_.reset();
    LockPlayer(false);
    Controls(true);
}

// ---- taxi passenger

bool RentalDialogueUI::BeginPassenger(engine::SpritePtr portrait, std::function<bool()> onBoard) {
    const PlayerLocomotion2D* player = player_.get();
    // Workshop is tested apart from IsOpen because BeginWorkshop takes the host without opening
    // the panel, so IsOpen alone would not show that the mechanic is busy with the player.
    if (IsOpen() || host_ == Host::Workshop || !panelMotion_ || player == nullptr ||
        player->InteractionLocked() || player->IsDead() || player->IsTakingHit())
        return false;
    host_ = Host::Passenger;
    boardPassenger_ = std::move(onBoard);
    step_ = 0;
    PutOtherPortrait(portrait, false, false);
    Open(true);
    SetNextCaption(DefaultNextCaption);
    Line(false, "Mas, ini ojek yang jemput saya di Pos Ronda, ya?");
    SlideIn();
    return true;
}

// Steps 0 and 1 only speak. From step 2 on, each press tries to board: success ends the talk,
// while failure shows the retry line and sets step_ to 3, which leads back to the same attempt on
// the next press.
void RentalDialogueUI::PassengerNext() {
    if (step_ == 0) {
        step_ = 1;
        Line(true, "Iya, saya yang ambil pesanannya. Silakan naik.");
        return;
    }
    if (step_ == 1) {
        step_ = 2;
        SetNextCaption("Naik Motor");
        Line(false, "Pas banget, Mas. Saya naik sekarang, ya.");
        return;
    }
    // A missing callback is treated like a failed one: the passenger stays and the retry line is
    // shown.
    auto board = boardPassenger_;
    if (board && board()) {
        EndPassenger();
        return;
    }
    step_ = 3;
    Line(false, "Progres belum tersimpan. Coba lagi, Mas.");
}

// The player is unlocked only if the passenger talk really held the panel, so a stray call cannot
// free a player locked by another host.
void RentalDialogueUI::EndPassenger() {
    if (!EndHost(Host::Passenger))
        return;
    LockPlayer(false);
    Controls(true);
}

// ---- roadside mechanic

bool RentalDialogueUI::BeginWorkshop(RoadsideMechanic& mechanic, engine::SpritePtr portrait) {
    // Takes the host and sets the portrait but speaks no line and never calls Open. The Workshop
    // host value is what keeps passengers and walkers out meanwhile.
    const PlayerLocomotion2D* player = player_.get();
    if (IsOpen() || host_ == Host::Workshop || !panelMotion_ || player == nullptr ||
        player->InteractionLocked() || player->IsDead() || player->IsTakingHit())
        return false;
    host_ = Host::Workshop;
    workshop_ = &mechanic;
    PutOtherPortrait(portrait, false, false);
    // Done by hand since no Open(true) runs here; EndWorkshop undoes both calls.
    LockPlayer(true);
    Controls(false);
    return true;
}

void RentalDialogueUI::EndWorkshop() {
    if (!EndHost(Host::Workshop))
        return;
    LockPlayer(false);
    Controls(true);
}

// ---- street walkers

bool RentalDialogueUI::WalkerRefused() const {
    // The shared gate of the walker talks. Each Begin asks it before touching any member, so a
    // false result means the current talk, its callbacks and its portrait are as they were.
    const PlayerLocomotion2D* player = player_.get();
    return !isActiveAndEnabled() || IsOpen() || host_ == Host::Workshop || !panelMotion_ ||
           player == nullptr || player->InteractionLocked() || player->IsDead() ||
           player->IsTakingHit();
}

void RentalDialogueUI::WalkerLine(bool fromPlayer, const std::string& text) {
    Line(fromPlayer, text);
}

bool RentalDialogueUI::BeginPoliceConversation(const ConversationWalker& walker,
                                               std::function<void(bool)> onChoice, Action onClose) {
    if (WalkerRefused())
        return false;
    host_ = Host::Walker;
    walk_ = Walk::Police;
    walker_ = walker;
    // WalkerNext counts presses from here: the first brings the player's reply, the second the
    // arrest line with its two options.
    fightLine_ = 0;
    boolChoice_ = std::move(onChoice);
    finishFightDialogue_ = std::move(onClose);
    PutOtherPortrait(walker.portrait, walker.portraitFromLook, true);
    Open(true);
    SetNextCaption(DefaultNextCaption);
    // With the close button hidden, the talk leads on to the choice at its end. The collector and
    // son talks hide it as well.
    SetCloseVisible(false);
    // Without a record the general complaint is used; the eviction one needs the pending rental
    // report.
    const RentalGameState* s = Record();
    WalkerLine(false, s != nullptr && s->policeRentalReportPending
                          ? "Berhenti dulu. Kami dapat laporan kamu menolak diusir dari kontrakan "
                            "dan memukul anak Bu Ratna."
                          : "Berhenti dulu. Kami dapat laporan kamu bikin onar dengan warga.");
    SlideIn();
    return true;
}

bool RentalDialogueUI::BeginDebtCollectorConversation(const ConversationWalker& walker,
                                                      const std::string& message,
                                                      std::function<void(int)> onChoice,
                                                      Action onClose, bool pinjol) {
    if (WalkerRefused())
        return false;
    host_ = Host::Walker;
    walk_ = Walk::Collector;
    walker_ = walker;
    collectorChoice_ = std::move(onChoice);
    finishFightDialogue_ = std::move(onClose);
    PutOtherPortrait(walker.portrait, walker.portraitFromLook, true);
    Open(true);
    SetNextCaption(DefaultNextCaption);
    SetCloseVisible(false);
    // Must follow the setting of host_ and walk_, since the refresh returns early unless a
    // collector talk holds the panel.
    RefreshDebtCollectorConversation(message, pinjol);
    SlideIn();
    return true;
}

// Changes the message and options of a collector talk in place, without opening the panel again.
// The position of an option depends on pinjol: the second is the duel when it is true, but handing
// over the motorbike when it is false, with the fight third. The onChoice handler has to allow for
// that.
void RentalDialogueUI::RefreshDebtCollectorConversation(const std::string& message, bool pinjol) {
    if (host_ != Host::Walker || walk_ != Walk::Collector)
        return;
    WalkerLine(false, message);
    if (pinjol)
        Options({"Langsung Bayar", "Ajak Duel"});
    else
        Options({"Langsung Bayar", "Kasih Motornya", "Ajak Ribut"});
}

// A farewell with a fixed line, so it is refused in the same cases and ends on the first Next.
bool RentalDialogueUI::BeginPoliceDefeatConversation(const ConversationWalker& walker,
                                                     Action onClose) {
    return BeginPedestrianFarewell(
        walker, "J-jangan pukul lagi! Awas kamu... saya bakal balik lagi!", std::move(onClose));
}

bool RentalDialogueUI::BeginPedestrianFarewell(const ConversationWalker& walker,
                                               const std::string& message, Action onClose) {
    if (WalkerRefused())
        return false;
    host_ = Host::Walker;
    walk_ = Walk::Farewell;
    walker_ = walker;
    finishFightDialogue_ = std::move(onClose);
    PutOtherPortrait(walker.portrait, walker.portraitFromLook, true);
    Open(true);
    SetCloseVisible(false);
    SetNextCaption("Selesai");
    WalkerLine(false, message);
    SlideIn();
    return true;
}

// The request is only stored here. resolve runs on the second Next, after the player has voiced
// it, so a player who closes the panel on the greeting has asked for nothing. The close button is
// shown for that reason.
bool RentalDialogueUI::BeginPedestrianHelp(const ConversationWalker& walker,
                                           const std::string& greeting, const std::string& request,
                                           std::function<HelpAnswer()> resolve, Action onClose) {
    if (WalkerRefused())
        return false;
    host_ = Host::Walker;
    walk_ = Walk::Help;
    walker_ = walker;
    fightLine_ = 0;
    helped_ = false;
    resolveHelp_ = std::move(resolve);
    finishFightDialogue_ = std::move(onClose);
    PutOtherPortrait(walker.portrait, walker.portraitFromLook, true);
    Open(true);
    SetCloseVisible(true);
    SetNextCaption(DefaultNextCaption);
    helpRequest_ = request;
    WalkerLine(false, greeting);
    SlideIn();
    return true;
}

bool RentalDialogueUI::BeginRentalSonConversation(const ConversationWalker& walker,
                                                  std::function<void(bool)> onChoice) {
    if (WalkerRefused())
        return false;
    host_ = Host::Walker;
    walk_ = Walk::Son;
    walker_ = walker;
    boolChoice_ = std::move(onChoice);
    PutOtherPortrait(walker.portrait, walker.portraitFromLook, true);
    Open(true);
    SetCloseVisible(false);
    SetNextCaption(DefaultNextCaption);
    WalkerLine(false,
               "Ibu sudah kasih kamu waktu. Keluar sekarang dengan sukarela, atau saya usir "
               "paksa.");
    // The options come with the very first line, so this talk has no use for Next; WalkerNext
    // ignores the press.
    Options({"Keluar sukarela", "Ajak ribut"});
    SlideIn();
    return true;
}

// Covers three outcomes of a fight. The amount is only quoted in the beaten walker's last line;
// this code does not pay it out.
bool RentalDialogueUI::BeginFightConversation(const ConversationWalker& walker, bool surrendered,
                                              std::int32_t amount, Action onClose,
                                              Action onBatuBacanReceived) {
    if (WalkerRefused())
        return false;
    host_ = Host::Walker;
    walker_ = walker;
    fightLine_ = 0;
    fightReward_ = amount;
    offeredSurrenderPayment_ = false;
    finishFightDialogue_ = std::move(onClose);
    receiveBatuBacan_ = std::move(onBatuBacanReceived);
    // Surrender wins over the rest, even if a charm callback was given. Otherwise a callback means
    // the charm talk, and none means the beaten walker: surrendered false with an empty callback
    // gives Beaten. It reads the member because the parameter has been moved from, so the move
    // above must stay first.
    walk_ = surrendered ? Walk::Surrender : (receiveBatuBacan_ ? Walk::Charm : Walk::Beaten);
    PutOtherPortrait(walker.portrait, walker.portraitFromLook, true);
    Open(true);
    // Only the beaten walker's talk may be closed early; the surrender and charm talks have to be
    // stepped through with Next.
    SetCloseVisible(walk_ == Walk::Beaten);
    SetNextCaption(DefaultNextCaption);
    if (walk_ == Walk::Surrender) {
        // The row is kept in talk_ so that the later lines come from the same talk as this first
        // one.
        talk_ = Pick(static_cast<int>(SurrenderDialogues().size()));
        WalkerLine(true, SurrenderDialogues()[talk_][0]);
    } else if (walk_ == Walk::Charm) {
        WalkerLine(false, "Hihihi... orang miskin ternyata kuat juga. Mbah kalah sama kamu.");
    } else {
        talk_ = Pick(static_cast<int>(PedestrianSurrenderDialogues().size()));
        WalkerLine(false, PedestrianSurrenderDialogues()[talk_][0]);
    }
    SlideIn();
    return true;
}

void RentalDialogueUI::WalkerNext() {
    const int line = ++fightLine_;
    switch (walk_) {
        case Walk::Police:
            if (line == 1) {
                WalkerLine(true, "Lho, ada apa, Pak?");
            } else if (line == 2) {
                WalkerLine(false,
                           "Saya ditugaskan menangkap kamu dan membawa kamu ke kantor polisi.");
                Options({"Ikut ke Kantor", "Lawan"});
            } else {
                fightLine_ = 2;  // waits for the choice
            }
            return;
        case Walk::Collector:
        case Walk::Son:
            --fightLine_;  // waits for a choice
            return;
        case Walk::Farewell:
            Close();
            return;
        case Walk::Help:
            if (line == 1) {
                WalkerLine(true, helpRequest_);
            } else if (line == 2) {
                // The count passes 2 once per talk, so the request is resolved a single time.
                // Without a callback a default HelpAnswer is used.
                HelpAnswer answer = resolveHelp_ ? resolveHelp_() : HelpAnswer{};
                helped_ = answer.helped;
                if (!helped_)
                    SetNextCaption("Selesai");
                WalkerLine(false, answer.answer);
            } else if (line == 3 && helped_) {
                static const char* const kThanks[] = {"Makasih banyak, ya. Ngebantu banget!",
                                                      "Wah, makasih! Baik banget udah mau bantu.",
                                                      "Makasih ya, ini berarti banget buat saya."};
                SetNextCaption("Selesai");
                // The argument must match the length of kThanks, as the result is used directly as
                // an index.
                WalkerLine(true, kThanks[Pick(3)]);
            } else {
                Close();
            }
            return;
        case Walk::Beaten:
            if (line == 1) {
                WalkerLine(true, PedestrianSurrenderDialogues()[talk_][1]);
            } else if (line == 2) {
                SetNextCaption("Selesai");
                WalkerLine(false, Format1(PedestrianSurrenderDialogues()[talk_][2],
                                          Grouped(fightReward_)));
            } else {
                Close();
            }
            return;
        case Walk::Charm:
            if (line == 1) {
                WalkerLine(true, "Ampuun mbah pocong, tolong berikan saya jimat biar cepet kaya");
            } else if (line == 2) {
                SetNextCaption("Selesai");
                WalkerLine(false,
                           "Baiklah saya berikan anda jimat BATU BACAN, gunakan sebaik baiknya");
            } else {
                // Copied before Close, which ends the talk and may drop the member. The gift is
                // then made with the panel already given back, and only on the third press, after
                // the charm has been promised.
                Action gift = receiveBatuBacan_;
                Close();
                if (gift)
                    gift();
            }
            return;
        case Walk::Surrender: {
            RentalGameState* s = Record();
            const auto& talk = SurrenderDialogues()[talk_];
            if (line == 1) {
                WalkerLine(false, talk[1]);
            } else if (line == 2) {
                // Remembered for the next press, so the walker's answer fits what the player has
                // just said. Holding exactly SurrenderPayment is enough to offer.
                offeredSurrenderPayment_ = s != nullptr && s->money >= SurrenderPayment;
                WalkerLine(true, offeredSurrenderPayment_ ? talk[2] : "Gak ada, Bang.");
            } else if (line == 3) {
                SetNextCaption("Selesai");
                // The money is checked a second time because it may have changed between the two
                // presses; the subtraction below relies on this. A player who said he had none is
                // sent off here even if he has money by now.
                if (!offeredSurrenderPayment_ || s == nullptr || s->money < SurrenderPayment) {
                    WalkerLine(false, "Dasar miskin, duit aja kagak punya. Pergi sana!");
                } else if (random_ && random_() < 0.5) {
                    // The subtraction goes through the session's Run, as the showroom's meeting
                    // does, not through the pointer held in s.
                    life_->Run(LifeAction::Plain([](RentalGameState& r) {
                        r.money -= SurrenderPayment;
                        return true;
                    }));
                    WalkerLine(false, talk[3]);
                } else {
                    WalkerLine(false, talk[4]);
                }
            } else {
                Close();
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace kv
