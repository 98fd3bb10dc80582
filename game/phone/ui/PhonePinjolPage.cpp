/*
 * Draws the loan app for the account's current stage and turns taps into stage changes or
 * payments. A photo stage goes from a swaying picture to a frozen one, then to a timed pause, and
 * only after the pause does Refresh ask the account to move on. The host's PhoneAppState carries
 * the frozen pose, the pause's end, the feedback text and the last drawn stage, because a redraw
 * builds the page anew. Draw records what it showed, and Refresh compares that with the account
 * each frame and redraws on a difference.
 */
#include "game/phone/ui/PhonePinjolPage.h"

#include <cmath>
#include <string>

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/PinjolTransaction.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"

namespace kv {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using Kit = PhonePageKit;
using Stage = PinjolAccount::Stage;

constexpr Color PinjolBrown = PhoneRgb(143, 76, 37);
constexpr float PhotoSize = 324;

// `frame` counts the thirds from 0 and does more than choose the picture: 1 also changes the
// shutter caption to "Foto Ulang", and 2 adds the name on the card.
struct Camera {
    int frame;
    const char* instruction;
    Stage next;
};

// The camera of each photo stage: the third of the strip it shows, what it asks for, and the
// stage its photo leads to. The hat selfie is always refused.
bool CameraOf(Stage stage, Camera& out) {
    // A stage without a camera returns false and leaves `out` untouched, which is how DrawStage
    // knows to go on to its own text pages.
    switch (stage) {
        case Stage::HatSelfie:
            out = {0, "Ambil foto selfie", Stage::RetrySelfie};
            return true;
        case Stage::RetrySelfie:
            out = {1, "Verifikasi gagal. Lepaskan topi lalu foto ulang.", Stage::IdentityPhoto};
            return true;
        case Stage::IdentityPhoto:
            out = {2, "Selfie berhasil. Ambil foto sambil memegang KTP.", Stage::Pending};
            return true;
        default:
            return false;
    }
}

void Copy(RectTransform& content, std::string title, std::string detail) {
    PhoneScreen::Label("Pinjol Status", content, std::move(title), 27, Kit::Ink, 24, 101, 340, 78,
                       TextAnchor::MiddleCenter, true);
    PhoneScreen::Label("Pinjol Details", content, std::move(detail), 20, Kit::Ink, 29, 189, 330,
                       250, TextAnchor::UpperLeft);
}

// Fills the slot at 30, 501 that the camera's "Processing" label also uses, so a page must draw
// one or the other.
void Button(RectTransform& content, std::string title, std::function<void()> action) {
    Kit::CaptionButton("Pinjol Button", content, 30, 501, 328, 54, Kit::Teal, std::move(title), 21,
                       std::move(action));
}

// Asks the account to go from the stage the caller acted on to the next one, then redraws whatever
// the outcome. `expected` is fixed when the button is drawn or the photo is sent, not read again
// here.
void ChangePinjol(PhonePageHost& host, Stage expected, Stage next) {
    // The account restores itself on a failed save; the session's roll-back agrees with it.
    const LifeActionResult result = host.Run(LifeAction::RollBack(
        [expected, next](RentalGameState& s) {
            return PinjolTransaction::Change(s, expected, next, {});
        },
        PhonePinjolPage::ChangeFailedText));
    PhoneAppState& apps = host.Apps();
    const bool ok = result.Done();
    // Only success drops the captured photo, so the next camera starts swaying again. After a
    // failure the picture stays frozen and the same photo can be sent once more.
    if (ok)
        apps.pinjolPhotoCaptured = false;
    apps.pinjolFeedback = ok ? "" : PhonePinjolPage::ChangeFailedText;
    host.Show(PhonePage::Pinjol);
}

// The result is read from the account after the payment has run: being back at stage New means the
// loan is paid off. Any other stage clears the feedback, and the redrawn instalment number shows
// the progress.
void PayInstallment(PhonePageHost& host) {
    const LifeActionResult result = host.Run(
        LifeAction::RollBack([](RentalGameState& s) { return PinjolTransaction::Pay(s, {}); },
                             PhonePinjolPage::PayFailedText));
    PhoneAppState& apps = host.Apps();
    if (!result.Done())
        apps.pinjolFeedback = PhonePinjolPage::PayFailedText;
    else if (host.State().pinjol.stage == Stage::New)
        apps.pinjolFeedback = PhonePinjolPage::PaidOffText;
    else
        apps.pinjolFeedback.clear();
    host.Show(PhonePage::Pinjol);
}

// Takes y downwards, as the page's layout does, and negates it for the anchored position, which
// grows upwards. A pose at y 168 is therefore placed at -168.
void Place(RectTransform& photo, float x, float y, float degrees) {
    photo.SetAnchoredPosition({x, -y});
    photo.transform().SetLocalEulerAngles({0, 0, degrees});
}

void Capture(PhonePageHost& host) {
    PhoneAppState& apps = host.Apps();
    RectTransform* photo = apps.pinjolPortrait.get();
    // A photo already taken keeps its first pose, and with no portrait on the page there is
    // nothing to read a pose from.
    if (apps.pinjolPhotoCaptured || photo == nullptr)
        return;
    const engine::Vec2 at = photo->anchoredPosition();
    // Turned back to y down, because Place negates it again on the redraw: -168 is stored as 168
    // and placed at -168. Storing it unchanged would put the frozen photo outside the frame.
    apps.capturedPhotoPosition = {at.x, -at.y};
    apps.capturedPhotoRotation = photo->transform().localEulerAngles().z;
    apps.pinjolPhotoCaptured = true;
    host.Show(PhonePage::Pinjol);
}

// Starts the processing pause without touching the account. A send is ignored when no photo is
// held or a pause is already running, so repeated taps can't push the end further away.
void Verify(PhonePageHost& host, Stage stage, Stage next) {
    PhoneAppState& apps = host.Apps();
    if (!apps.pinjolPhotoCaptured || apps.pinjolLoadingUntil > 0)
        return;
    // The stages are kept for Refresh, which makes the change when the pause ends. With a clock at
    // 20.0 seconds, the pause runs until 21.5.
    apps.verificationStage = stage;
    apps.verificationResult = next;
    apps.pinjolFeedback.clear();
    apps.pinjolLoadingUntil = host.UnscaledNow() + PhonePinjolPage::ProcessingSeconds;
    host.Show(PhonePage::Pinjol);
}

engine::TexturePtr Strip() {
    // Loaded once: Resources keeps it for every later camera.
    return engine::Resources::Load<engine::Texture>(PhonePinjolPage::SelfieStrip);
}

// The label is a child of the photo, so it moves and turns with the card in the picture.
void IdentityName(RectTransform& photo, const std::string& nickname) {
    engine::Text& name = PhoneScreen::Label("Nama di KTP", photo, nickname, 9, Kit::Ink, 181, 184,
                                            44, 16, TextAnchor::MiddleLeft, true);
    // A nickname is printed as written, never read as markup, and shrinks to fit the card.
    name.supportRichText = false;
    name.resizeTextMinSize = 4;
    name.resizeTextMaxSize = 9;
}

RectTransform& Photo(RectTransform& frame, int third, const std::string& nickname) {
    RectTransform& photo = PhoneScreen::Box("Selfie", frame, 0, 0, PhotoSize, PhotoSize);
    // The pivot is the centre, so the position given to Place is the photo's middle and the tilt
    // turns about that point.
    photo.SetPivot({0.5f, 0.5f});
    const engine::TexturePtr strip = Strip();
    if (strip) {
        auto& picture = photo.gameObject().AddComponent<engine::RawImage>();
        picture.texture = strip;
        // Shows one third of the strip's width at its full height. For third 2 the window starts
        // at about 0.667 and is about 0.333 wide, ending at the right edge.
        picture.uvRect = {static_cast<float>(third) / 3.0f, 0, 1.0f / 3.0f, 1};
        picture.raycastTarget = false;
        if (third == 2)
            IdentityName(photo, nickname);
    } else {
        // Without the strip a plain square takes the picture's place, so the camera and its
        // buttons still work. The name is left out, as there is no card to print it on.
        auto& flat = photo.gameObject().AddComponent<engine::Image>();
        flat.color = PhoneRgb(213, 222, 224);
        flat.raycastTarget = false;
    }
    return photo;
}

void DrawCamera(PhonePageHost& host, RectTransform& content, Stage stage, const Camera& camera) {
    PhoneAppState& apps = host.Apps();
    PhoneScreen::Label("Photo Instructions", content, camera.instruction, 21, Kit::Ink, 20, 83, 348,
                       74, TextAnchor::MiddleCenter);
    RectTransform& frame = Kit::Fill("Camera Frame", content, 20, 160, 348, 336, Color::Black());
    frame.gameObject().AddComponent<engine::Mask>();
    RectTransform& photo = Photo(frame, camera.frame, host.State().nickname);
    // Capture reads the pose through this reference and Refresh moves the photo through it, so it
    // must point at the photo of the latest draw.
    apps.pinjolPortrait.Reset(&photo);
    // Taking or sending a photo redraws the page with a new photo object, so the frozen pose has
    // to be put back from the saved values.
    if (apps.pinjolPhotoCaptured) {
        Place(photo, apps.capturedPhotoPosition.x, apps.capturedPhotoPosition.y,
              apps.capturedPhotoRotation);
    } else {
        const PhonePinjolPage::Pose pose = PhonePinjolPage::SwayAt(host.UnscaledNow());
        Place(photo, pose.x, pose.y, pose.degrees);
    }
    // Tested before the captured flag, because that flag is still set during the pause. In the
    // other order "Kirim Foto" would stay on screen while the photo is processed.
    if (apps.pinjolLoadingUntil > 0) {
        PhoneScreen::Label("Processing", content, PhonePinjolPage::ProcessingText, 23, Kit::Ink, 30,
                           501, 328, 54, TextAnchor::MiddleCenter, true);
    } else if (apps.pinjolPhotoCaptured) {
        const Stage next = camera.next;
        Button(content, "Kirim Foto", [&host, stage, next] { Verify(host, stage, next); });
    } else {
        Button(content, camera.frame == 1 ? "Foto Ulang" : "Ambil Foto",
               [&host] { Capture(host); });
    }
}

// The due time is a number of seconds added to the game's start date. The fee days are widened to
// 64 bits before the multiplication, so the fee is computed in that width.
std::string InstallmentDetails(const RentalGameState& state) {
    const PinjolAccount& loan = state.pinjol;
    const engine::DateTime due = RentalGameState::StartDate().AddSeconds(loan.DueAt());
    return "Jatuh tempo " + engine::FormatDate(due, "dd/MM/yyyy HH:mm") +
           "\nCicilan Rp600.000\nDenda " +
           engine::FormatRupiah(static_cast<std::int64_t>(loan.feeDays) * PinjolAccount::DailyFee) +
           "\n\nTotal " + engine::FormatRupiah(loan.Amount()) + "\nDompet " +
           engine::FormatRupiah(state.money);
}

void DrawStage(PhonePageHost& host, RectTransform& content, Stage stage) {
    const RentalGameState& state = host.State();
    Camera camera{};
    if (CameraOf(stage, camera)) {
        DrawCamera(host, content, stage, camera);
        return;
    }
    switch (stage) {
        case Stage::New:
            Copy(content, "Limit tinggi, cair ke dompet",
                 "Ajukan pinjaman hingga Rp2.000.000 dengan verifikasi selfie dan KTP.");
            Button(content, "Daftar",
                   [&host] { ChangePinjol(host, Stage::New, Stage::HatSelfie); });
            break;
        // This page has no button. It gives way when Refresh sees that the account's stage or its
        // number of messages has changed.
        case Stage::Pending:
            Copy(content, "Pengajuan sedang diproses",
                 "Tunggu maksimal 1 \u00d7 24 jam waktu game. Hasilnya dikirim lewat WA.");
            break;
        case Stage::Approved:
            Copy(content, "Rp2.000.000 disetujui",
                 "Potongan pencairan Rp200.000. Dana masuk Rp1.800.000. Bunga Rp400.000. Total "
                 "bayar Rp2.400.000 dalam 4 cicilan mingguan Rp600.000.");
            Button(content, "Transfer ke Dompet",
                   [&host] { ChangePinjol(host, Stage::Approved, Stage::Active); });
            break;
        case Stage::Active:
            // The paid count is raised by one to name the instalment now due: with one paid, the
            // title reads "Cicilan 2 dari 4".
            Copy(content,
                 "Cicilan " + std::to_string(state.pinjol.installmentsPaid + 1) + " dari 4",
                 InstallmentDetails(state));
            Button(content, "Bayar Cicilan", [&host] { PayInstallment(host); });
            break;
        default:
            break;
    }
}

}  // namespace

// Depends on time alone, so the first draw and the later frames agree on the pose. x runs from 169
// to 179, y from 165 to 171 and the tilt from -1.2 to 1.2 degrees. At t = 0 the pose is 174, 168,
// 0; at about 0.75 seconds it is near 179, 165.7, 1.2, since x and tilt share one sine.
PhonePinjolPage::Pose PhonePinjolPage::SwayAt(double t) {
    return {static_cast<float>(174.0 + 5.0 * std::sin(2.1 * t)),
            static_cast<float>(168.0 - 3.0 * std::sin(3.0 * t)),
            static_cast<float>(1.2 * std::sin(2.1 * t))};
}

void PhonePinjolPage::Draw(PhonePageHost& host, RectTransform& content) {
    PhoneAppState& apps = host.Apps();
    const PinjolAccount& loan = host.State().pinjol;
    // Cleared first because only the camera stages set it again; on the other pages Refresh then
    // finds no photo to sway.
    apps.pinjolPortrait.Reset();
    // The stage and message count recorded here are what Refresh compares against. Without them it
    // would keep asking for redraws.
    apps.displayedPinjolStage = loan.stage;
    apps.displayedPinjolMessages = loan.messages.size();
    Kit::DrawHeader(content, "Pinjol", PinjolBrown);
    DrawStage(host, content, loan.stage);
    if (!apps.pinjolFeedback.empty()) {
        PhoneScreen::Label("Pinjol Feedback", content, apps.pinjolFeedback, 17, Kit::Ink, 26, 570,
                           336, 50, TextAnchor::MiddleCenter);
    }
}

void PhonePinjolPage::Refresh(PhonePageHost& host, RectTransform& content) {
    (void)content;
    PhoneAppState& apps = host.Apps();
    const PinjolAccount& loan = host.State().pinjol;
    const double now = host.UnscaledNow();
    if (apps.pinjolLoadingUntil > 0 && now >= apps.pinjolLoadingUntil) {
        // Cleared before the change, which redraws the page. If it stayed set, the page would
        // still show the processing text and the next frame would ask for the change again.
        apps.pinjolLoadingUntil = 0;
        ChangePinjol(host, apps.verificationStage, apps.verificationResult);
    } else if (loan.stage != apps.displayedPinjolStage ||
               loan.messages.size() != apps.displayedPinjolMessages) {
        host.Show(PhonePage::Pinjol);
    }
    // Read after the branches above, because a redraw resets the reference and points it at a new
    // photo, if the stage still has one.
    RectTransform* photo = apps.pinjolPortrait.get();
    if (photo != nullptr && !apps.pinjolPhotoCaptured) {
        const Pose pose = SwayAt(now);
        Place(*photo, pose.x, pose.y, pose.degrees);
    }
}

}  // namespace kv
