/*
 * Runs the dating app's two views, a swipeable profile card and a chat, with datingChat in the
 * host's app state choosing between them. Enter sets that choice from the appointment's status,
 * Draw builds the view, and Refresh has to be called repeatedly: it moves a swiped card along and
 * redraws the chat when the status changes. A swipe is shared through datingDirection, which a
 * button sets and the end of the animation, a redraw or Close clears. Close also tries to turn the
 * likes into a match.
 */
#include "game/phone/ui/PhoneDatingPage.h"

#include <algorithm>
#include <string>

#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/DatingApp.h"
#include "game/phone/DatingProfiles.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"

namespace kv {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using Kit = PhonePageKit;
using D = DatingAppointment;

constexpr Color PassGrey = PhoneRgb(65, 75, 88);
constexpr Color OwnBubble = PhoneRgb(220, 242, 230);

// An unknown profile number gives an empty name instead of an index outside the table.
std::string NameOf(std::int32_t profile) {
    return DatingProfiles::Known(profile)
               ? std::string(DatingProfiles::All[static_cast<std::size_t>(profile)].name)
               : std::string();
}

// The app's own buttons: the chat's and the view switches.
engine::Button& DatingButton(const char* name, RectTransform& parent, float x, float y, float w,
                             float h, std::function<void()> action) {
    // The name is both the object's name and the caption, so changing it changes what the player
    // reads.
    return Kit::CaptionButton(name, parent, x, y, w, h, Kit::DatingAccent, name, 22,
                              std::move(action));
}

// The card's two swipes, a size larger.
engine::Button& SwipeButton(const char* name, RectTransform& parent, float x, Color colour,
                            std::function<void()> action) {
    return Kit::CaptionButton(name, parent, x, 548, 164, 60, colour, name, 24, std::move(action));
}

const std::vector<engine::SpritePtr>& Portraits(PhoneAppState& apps) {
    if (!apps.datingPortraitsLoaded) {
        // Set before loading, so a load that finds nothing also counts as done and isn't repeated
        // at each redraw.
        apps.datingPortraitsLoaded = true;
        apps.datingPortraits =
            engine::Resources::LoadAll<engine::Sprite>(PhoneDatingPage::PortraitAtlas);
        // Pictures are matched to profiles by position alone, so the sprites' names must sort in
        // the order of the profile table.
        std::sort(apps.datingPortraits.begin(), apps.datingPortraits.end(),
                  [](const engine::SpritePtr& a, const engine::SpritePtr& b) {
                      return a->Name() < b->Name();
                  });
    }
    return apps.datingPortraits;
}

// Direction -1 is a like and +1 a skip; the sign also sets the side the card slides to. While a
// swipe runs, further presses are dropped, so one card can't be liked twice or its animation
// restarted.
void Swipe(PhonePageHost& host, int direction) {
    PhoneAppState& apps = host.Apps();
    if (apps.datingDirection != 0)
        return;
    // Kept in memory: the next save writes it, leaving the app at the latest.
    if (direction < 0)
        DatingApp::Like(host.State().dating, apps.datingProfile);
    // From here RefreshSwipe takes over. It measures against this start in unscaled time, so the
    // slide doesn't depend on the game clock. The profile number stays on the current card until
    // the slide ends.
    apps.datingDirection = direction;
    apps.datingSwipeStarted = host.UnscaledNow();
    for (engine::Button* button : {apps.datingLike.get(), apps.datingSkip.get()}) {
        if (button != nullptr)
            button->SetInteractable(false);
    }
}

// The profile index needs no check here: it starts at 0 and is advanced modulo the table's size.
// DrawCard has already made sure there is one portrait per profile.
void Card(PhonePageHost& host, RectTransform& content, const engine::SpritePtr& portrait) {
    PhoneAppState& apps = host.Apps();
    const DatingProfile& profile =
        DatingProfiles::All[static_cast<std::size_t>(apps.datingProfile)];
    RectTransform& viewport = PhoneScreen::Box("Dating Card Viewport", content, 0, 92, 388, 435);
    // The viewport clips the card as it slides away. The image gives the mask its shape but isn't
    // shown, and it takes no touches.
    viewport.gameObject().AddComponent<engine::Mask>().showMaskGraphic = false;
    viewport.gameObject().AddComponent<engine::Image>().raycastTarget = false;
    RectTransform& card = PhoneScreen::Centered("Dating Card", viewport, {}, {256, 414});
    apps.datingCard.Reset(&card);
    Kit::Fill("Card Background", card, 0, 0, 256, 414, Color::White(), true);
    RectTransform& photo = PhoneScreen::Box("Profile Photo", card, 8, 8, 240, 398);
    auto& picture = photo.gameObject().AddComponent<engine::Image>();
    picture.sprite = portrait;
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // Lies over the foot of the photo, both ending at 406 (302 + 104 and 8 + 398). An alpha of 235
    // lets a little of the picture show through.
    RectTransform& info =
        Kit::Fill("Profile Info", card, 8, 302, 240, 104, PhoneRgb(22, 16, 28, 235));
    PhoneScreen::Label("Name and Age", info,
                       std::string(profile.name) + ", " + std::to_string(profile.age), 25,
                       Color::White(), 12, 6, 216, 34, TextAnchor::MiddleLeft, true);
    PhoneScreen::Label("Bio", info, std::string(profile.bio), 19, Color::White(), 12, 42, 216, 54,
                       TextAnchor::UpperLeft);
}

void DrawCard(PhonePageHost& host, RectTransform& content) {
    PhoneAppState& apps = host.Apps();
    Kit::DrawHeader(content, "Dating", Kit::DatingAccent);
    // A redraw in mid-swipe drops the animation and shows the same profile in the centre again; a
    // like already recorded stays.
    apps.datingDirection = 0;
    const auto& portraits = Portraits(apps);
    // One missing or extra picture would pair faces with the wrong profiles or index past the end,
    // so the page then shows a notice and no swipe buttons.
    if (portraits.size() != DatingProfiles::All.size()) {
        PhoneScreen::Label("No Portraits", content, PhoneDatingPage::NoPortraitsText, 24, Kit::Ink,
                           20, 231, 348, 100);
        return;
    }
    // The same test as in Enter: a match alone doesn't open the chat. It relies on the numeric
    // order of the statuses.
    if (host.State().dating.status > D::Matched) {
        DatingButton("Pesan", content, 248, 16, 116, 44, [&host] {
            host.Apps().datingChat = true;
            host.Show(PhonePage::Dating);
        });
    }
    Card(host, content, portraits[static_cast<std::size_t>(apps.datingProfile)]);
    apps.datingLike.Reset(
        &SwipeButton("Suka", content, 24, Kit::DatingAccent, [&host] { Swipe(host, -1); }));
    apps.datingSkip.Reset(
        &SwipeButton("Tidak", content, 200, PassGrey, [&host] { Swipe(host, +1); }));
}

// A negative sender stands for the player, shown as "Kamu"; other numbers are looked up as
// profiles.
void Bubble(RectTransform& content, std::int32_t sender, const std::string& text, float x, float y,
            Color colour = Color::White()) {
    const std::string who = sender < 0 ? std::string("Kamu") : NameOf(sender);
    RectTransform& box = Kit::Fill("Chat " + who, content, x, y, 304, 103, colour, true);
    PhoneScreen::Label("Sender", box, who, 18, Kit::DatingAccent, 12, 7, 280, 23,
                       TextAnchor::MiddleLeft, true);
    PhoneScreen::Label("Message", box, text, 19, Kit::Ink, 12, 31, 280, 65, TextAnchor::UpperLeft);
}

// The time is read once at the press and copied into the action. On success the page is redrawn
// from the new status, and content isn't touched after Show.
void Answer(PhonePageHost& host, RectTransform& content, bool accept) {
    const double now = host.State().gameSeconds;
    const LifeActionResult result = host.Run(LifeAction::RollBack(
        [accept, now](RentalGameState& s) {
            return DatingApp::Answer(s.dating, accept, RentalGameState::StartDate(), now);
        },
        PhoneDatingPage::AnswerFailedText));
    if (result.Done()) {
        host.Show(PhonePage::Dating);
        return;
    }
    // Nothing was applied and there is no message to pass on, so the page stays as it is.
    if (!result.applied && result.text.empty())
        return;
    // The record is back at the invitation: the answer buttons stay for another try.
    if (content.gameObject().FindChild("Answer Feedback") == nullptr) {
        PhoneScreen::Label("Answer Feedback", content, PhoneDatingPage::AnswerFailedText, 18,
                           Kit::Ink, 22, 470, 344, 50);
    }
}

// Leaves early when nothing is unread, so redrawing the chat doesn't ask for a save each time. The
// action reports whether it changed the mark.
void MarkRead(PhonePageHost& host) {
    if (!host.State().dating.unread)
        return;
    // Plain: a failed save keeps the mark for the next save, the HUD's notice telling it.
    host.Run(LifeAction::Plain([](RentalGameState& s) {
        const bool was = s.dating.unread;
        s.dating.unread = false;
        return was;
    }));
}

void DrawChat(PhonePageHost& host, RectTransform& content) {
    PhoneAppState& apps = host.Apps();
    Kit::DrawHeader(content, "Dating", Kit::DatingAccent);
    const D& dating = host.State().dating;
    // Remembers the status this drawing is based on; Refresh compares against it to know when the
    // chat is out of date.
    apps.shownDatingStatus = dating.status;
    MarkRead(host);
    DatingButton("Profil", content, 248, 16, 116, 44, [&host] {
        host.Apps().datingChat = false;
        host.Show(PhonePage::Dating);
    });
    // The missed date has its own sender, so its message can stand beside a newer invitation.
    // Alone it takes the top place at 98; otherwise it goes to 423, right under the third bubble
    // (320 + 103), and ends at 526, above the buttons at 535.
    if (dating.hasMissedMessage) {
        Bubble(content, dating.missedSender,
               "Aku udah nunggu sampai jam 21.00. Kecewa sih kamu nggak datang.", 22,
               dating.status == D::Missed ? 98.0f : 423.0f);
    }
    if (dating.status == D::Missed || dating.status < D::Invited)
        return;
    Bubble(content, dating.sender, "Hai! Aku pengin kenalan langsung. Mau ketemuan?", 22, 98);
    if (dating.status == D::Accepted) {
        Bubble(content, -1, "Oke, aku mau ketemu.", 62, 211, OwnBubble);
        // meetingAt counts seconds from the start date, so 140400 is one day and 15 hours after
        // it. Just the printed date follows from it: the hours in the message are fixed text and
        // have to be changed by hand with the schedule.
        const engine::DateTime meeting = RentalGameState::StartDate().AddSeconds(dating.meetingAt);
        Bubble(content, dating.sender,
               "Besok jam 15.00 ya, ketemu di dekat showroom motor. Aku tunggu sampai jam "
               "21.00.\n" +
                   engine::FormatDate(meeting, "dddd, d MMMM"),
               22, 320);
    } else if (dating.status == D::Invited) {
        // Both actions keep references to the host and the page content, which must live as long
        // as the buttons.
        DatingButton("Terima", content, 24, 535, 164, 60,
                     [&host, &content] { Answer(host, content, true); });
        DatingButton("Tidak", content, 200, 535, 164, 60,
                     [&host, &content] { Answer(host, content, false); });
    } else {
        // Catches whatever status is left after Accepted and Invited, so a new status placed above
        // Invited would show this refusal until it gets its own branch.
        Bubble(content, -1, "Maaf, aku belum bisa ketemu.", 62, 211, OwnBubble);
    }
}

void RefreshSwipe(PhonePageHost& host) {
    PhoneAppState& apps = host.Apps();
    RectTransform* card = apps.datingCard.get();
    if (apps.datingDirection == 0 || card == nullptr)
        return;
    // The share of the swipe's time gone by, clamped so that a late call can't push the card past
    // its end point.
    const double p = std::clamp(
        (host.UnscaledNow() - apps.datingSwipeStarted) / DatingApp::SwipeSeconds, 0.0, 1.0);
    // Eases in and out: a quarter of the time gives 0.0625 * 2.5 = 0.156 of the way, half gives
    // 0.5, and the full time exactly 1.
    const double e = p * p * (3.0 - 2.0 * p);
    card->SetAnchoredPosition(
        {static_cast<float>(e * PhoneDatingPage::SwipeDistance * apps.datingDirection), 0});
    if (p < 1.0)
        return;
    // Wraps round to the first profile after the last; in a table of ten, 9 is followed by 0.
    // Liked and skipped profiles both come round again.
    apps.datingProfile = (apps.datingProfile + 1) % static_cast<int>(DatingProfiles::All.size());
    apps.datingDirection = 0;
    // The next profile comes in on a fresh card in the centre, both buttons enabled.
    host.Show(PhonePage::Dating);
}

}  // namespace

void PhoneDatingPage::Draw(PhonePageHost& host, RectTransform& content) {
    if (host.Apps().datingChat)
        DrawChat(host, content);
    else
        DrawCard(host, content);
}

// Safe to call with no swipe running, when it does nothing to the card. In the chat it redraws
// once per change, since DrawChat stores the new status.
void PhoneDatingPage::Refresh(PhonePageHost& host, RectTransform& content) {
    (void)content;
    PhoneAppState& apps = host.Apps();
    if (!apps.datingChat)
        RefreshSwipe(host);
    else if (host.State().dating.status != apps.shownDatingStatus)
        host.Show(PhonePage::Dating);
}

void PhoneDatingPage::Enter(PhonePageHost& host) {
    host.Apps().datingChat = host.State().dating.status > D::Matched;
}

// Leaving in mid-swipe keeps the like but not the step to the next profile, so the same card is
// shown next time.
void PhoneDatingPage::Close(PhonePageHost& host) {
    host.Apps().datingDirection = 0;
    const double now = host.State().gameSeconds;
    // ChooseMatch works directly on the life's record. If it picks nobody, no save is asked for
    // here; if it does, the empty action below has nothing more to change and serves to save the
    // match.
    if (!DatingApp::ChooseMatch(host.State().dating, now, engine::SharedRandom()))
        return;
    // The match stays in memory when the disk fails; the HUD's notice tells it.
    host.Run(LifeAction::Plain());
}

}  // namespace kv
