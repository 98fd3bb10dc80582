/*
 * Sells electricity tokens by the kWh, with the chosen amount and the last result kept in the
 * host's PhoneAppState. Draw computes the total once and uses it for the affordability test, the
 * price lines and the buy button. The picker's keys go through Step and the purchase through Buy;
 * each updates the shared state and then asks the host to show the page again, so nothing on
 * screen is edited in place. CanStep holds the range rule for both the look of the keys and the
 * step itself.
 */
#include "game/phone/ui/PhonePlnPage.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"
#include "game/room/bath/BathPanel.h"

namespace kv {
namespace {

using engine::Color;
using engine::TextAnchor;
using Kit = PhonePageKit;
using State = RentalGameState;

// The amount is widened before the multiplication, so the product is formed in 64 bits and can be
// compared directly with the wallet.
std::int64_t TotalOf(std::int32_t kwh) {
    return static_cast<std::int64_t>(kwh) * State::TokenTotalPerKwh;
}

// Replaces the first "{0}", whose length is the 3 given to replace, and returns a text without one
// unchanged. With "50", BoughtText becomes "Token 50 kWh berhasil ditambahkan."
std::string Replace(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    return at == std::string::npos ? text : text.replace(at, 3, value);
}

void Buy(PhonePageHost& host) {
    PhoneAppState& apps = host.Apps();
    // Copied once, so the amount bought and the amount named in the success message are the same.
    const std::int32_t kwh = apps.electricityKwh;
    // The token rule puts money and token back itself; the session's roll-back covers the
    // rest of the record the same way.
    const LifeActionResult result = host.Run(LifeAction::RollBack(
        [kwh](State& s) { return s.TryBuyElectricityToken(kwh, {}); }, PhonePlnPage::FailedText));
    apps.electricityFeedback = result.Done()
                                   ? Replace(PhonePlnPage::BoughtText, engine::FormatN0(kwh))
                                   : PhonePlnPage::FailedText;
    host.Show(PhonePage::Pln);
}

void Step(PhonePageHost& host, int step) {
    PhoneAppState& apps = host.Apps();
    // The key was enabled or disabled for the amount shown at drawing time, so the range is tested
    // again against the current one before it changes.
    if (!PhonePlnPage::CanStep(apps.electricityKwh, step))
        return;
    // The result of an earlier purchase would otherwise stay below a newly chosen amount.
    apps.electricityFeedback.clear();
    apps.electricityKwh += step;
    host.Show(PhonePage::Pln);
}

void Picker(PhonePageHost& host, engine::RectTransform& content, std::int32_t kwh) {
    const struct {
        const char* name;
        const char* caption;
        float x;
        int step;
    } keys[] = {{"Less Token", "\u2212", 21, -1}, {"More Token", "+", 307, +1}};
    for (const auto& key : keys) {
        // The handler outlives this loop and the local `keys` array, so it captures its own copy
        // of the step rather than a reference to the entry.
        const int step = key.step;
        engine::Button& button =
            Kit::CaptionButton(key.name, content, key.x, 244, 60, 52, Kit::Teal, key.caption, 28,
                               [&host, step] { Step(host, step); });
        // At the smallest token the minus key is disabled, and at the largest the plus key.
        button.SetInteractable(PhonePlnPage::CanStep(kwh, step));
    }
    PhoneScreen::Label("Jumlah token", content, engine::FormatN0(kwh) + " kWh", 26, Kit::Ink, 85,
                       244, 218, 52, TextAnchor::MiddleCenter, true);
}

}  // namespace

// Both ends of the range are allowed. The sum is made in 64 bits, so even an amount at the 32-bit
// limit can't overflow before it is compared.
bool PhonePlnPage::CanStep(std::int32_t kwh, int step) {
    const std::int64_t next = static_cast<std::int64_t>(kwh) + step;
    return next >= State::MinimumTokenKwh && next <= State::MaximumTokenKwh;
}

void PhonePlnPage::Draw(PhonePageHost& host, engine::RectTransform& content) {
    const State& state = host.State();
    const PhoneAppState& apps = host.Apps();
    const std::int32_t kwh = apps.electricityKwh;
    const std::int64_t total = TotalOf(kwh);
    const bool affordable = state.money >= total;
    Kit::DrawHeader(content, "PLN", Kit::Teal);
    PhoneScreen::Label("Sisa token", content,
                       "Sisa token  " + BathPanel::FormatKwh(state.electricityTokenHundredths), 23,
                       Kit::Ink, 20, 91, 348, 43, TextAnchor::MiddleLeft, true);
    PhoneScreen::Label("Saldo dompet", content, "Dompet  " + engine::FormatRupiah(state.money), 20,
                       Kit::Muted, 20, 139, 348, 35, TextAnchor::MiddleLeft);
    PhoneScreen::Label("Harga token", content, "Rp500 per kWh \u00b7 Minimal 10 kWh", 19,
                       Kit::Muted, 20, 189, 348, 40, TextAnchor::MiddleCenter);
    Picker(host, content, kwh);
    // The admin fee below is shown as the total less this price instead of being computed as a
    // percentage, so the two lines add up exactly to the Total line.
    const std::int64_t price = static_cast<std::int64_t>(kwh) * State::TokenPricePerKwh;
    PhoneScreen::Label("Harga dan admin", content,
                       "Token  " + engine::FormatRupiah(price) + "\nAdmin 10%  " +
                           engine::FormatRupiah(total - price),
                       20, Kit::Ink, 22, 320, 344, 76, TextAnchor::MiddleLeft);
    PhoneScreen::Label("Total", content, "Total  " + engine::FormatRupiah(total), 25, Kit::Teal, 22,
                       406, 344, 43, TextAnchor::MiddleLeft, true);
    engine::Button& buy = Kit::CaptionButton("Beli Token", content, 22, 465, 344, 58, Kit::Teal,
                                             "Beli Token", 23, [&host] { Buy(host); });
    buy.SetInteractable(affordable);
    // A purchase result comes first, then the shortage text, then an empty line. A purchase that
    // leaves too little for another one therefore still shows its success message, while the buy
    // button is already disabled.
    const std::string status = !apps.electricityFeedback.empty() ? apps.electricityFeedback
                               : affordable                      ? std::string()
                                                                 : std::string(ShortText);
    PhoneScreen::Label("Status pembelian", content, status, 18, Kit::Ink, 20, 536, 348, 64,
                       TextAnchor::MiddleCenter);
}

}  // namespace kv
