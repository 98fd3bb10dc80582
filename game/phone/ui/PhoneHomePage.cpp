/*
 * Draws Home from a fixed table of tiles and turns a tap on one into a page change. Draw lays the
 * wallpaper down first, then the clock, the connection card, the tiles and the model name, and
 * hands back the two time labels for the caller to keep current. The rest is a snapshot: badges,
 * card text and which tiles can be tapped stay as drawn until Home is drawn again. A tap goes to
 * Open, which pays for the data where the tile has a cost and then asks the host to show the page.
 */
#include "game/phone/ui/PhoneHomePage.h"

#include <array>

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/PhoneConnection.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"
#include "game/phone/ui/PhoneWallpaper.h"
#include "game/shops/phone/PhoneShopCounter.h"

namespace kv {

using engine::Color;
using engine::RectTransform;
using Kit = PhonePageKit;

namespace {

// Four columns 84 units apart (34, 118, 202, 286) and rows 99 apart (310, 409, 508). The last
// number is the data cost, and a 0 there also keeps the tile usable offline. DrawPlaceholder looks
// tiles up by page, so a page should appear once.
const std::array<PhoneHomePage::Tile, 11> HomeTiles{{
    {"WA", "chat", PhoneRgb(26, 153, 94), 34, 310, PhonePage::Chats, Kit::AppCost},
    {"Kontak", "people", PhoneRgb(72, 102, 211), 118, 310, PhonePage::Contacts, Kit::AppCost},
    {"Dompet", "wallet", PhoneRgb(142, 83, 204), 202, 310, PhonePage::Wallet, Kit::AppCost},
    {"Kalender", "calendar", PhoneRgb(221, 98, 75), 286, 310, PhonePage::Calendar, Kit::AppCost},
    {"OJOL", "motor", PhoneRgb(16, 111, 78), 34, 409, PhonePage::Ojol, Kit::OjolAppCost},
    {"Data Seluler", "data", PhoneRgb(48, 110, 152), 118, 409, PhonePage::MobileData, 0},
    {"Telepon", "phone", Kit::Teal, 202, 409, PhonePage::Calls, 0},
    {"SMS", "chat", PhoneRgb(46, 130, 160), 286, 409, PhonePage::Sms, 0},
    {"Pinjol", "wallet", PhoneRgb(164, 89, 37), 34, 508, PhonePage::Pinjol, Kit::AppCost},
    {"PLN", "electricity", PhoneRgb(22, 103, 148), 118, 508, PhonePage::Pln, 0},
    {"Dating", "heart", Kit::DatingAccent, 202, 508, PhonePage::Dating, 0},
}};

// The texture is made when the caller holds none and then reused, so redrawing Home does not paint
// it again. If none could be made, a plain colour fills the back.
void DrawWallpaper(RectTransform& content, engine::TexturePtr& wallpaper) {
    if (!wallpaper)
        wallpaper = PhoneWallpaper::Create();
    RectTransform& back = PhoneScreen::Stretch("Wallpaper", content);
    engine::Image& image = back.gameObject().AddComponent<engine::Image>();
    // The picture covers the whole page and must not catch touches.
    image.raycastTarget = false;
    if (wallpaper) {
        image.sprite =
            engine::Sprite::Create(wallpaper,
                                   {0, 0, static_cast<float>(PhoneWallpaper::Width),
                                    static_cast<float>(PhoneWallpaper::Height)},
                                   {0.5f, 0.5f}, 100.0f, {}, PhoneWallpaper::TextureName);
    } else {
        image.color = Kit::Chrome;
    }
}

// The host's feedback goes into the help text, which is how the reason for a refused charge
// reaches the player.
void DrawCard(PhonePageHost& host, RectTransform& content, bool inDerode) {
    RectTransform& card =
        Kit::Fill("Internet Card", content, 24, 198, 340, 106, PhoneRgb(12, 34, 45, 238), true);
    const RentalGameState& state = host.State();
    const std::string& wifi = host.AvailableWifi();
    PhoneScreen::Label("Title", card, PhoneConnection::CardTitle(wifi, host.HasInternet()), 22,
                       Color::White(), 16, 10, 308, 32, engine::TextAnchor::MiddleLeft, true);
    PhoneScreen::Label("Help", card,
                       PhoneConnection::CardHelp(wifi, state.phoneMobileData, host.Now(), inDerode,
                                                 host.ConnectionFeedback()),
                       17, PhoneRgb(213, 232, 236), 16, 42, 308, 60, engine::TextAnchor::UpperLeft);
}

void DrawTile(PhonePageHost& host, RectTransform& content, const PhoneHomePage::Tile& tile,
              int badge) {
    // The box starts 6 units left of the tile's x and the face 6 units inside it, so the face
    // lands on x itself: 34 - 6 + 6 = 34. The 78 width leaves 6 on either side of the 66 face.
    RectTransform& box =
        PhoneScreen::Box(std::string("App ") + tile.title, content, tile.x - 6, tile.y, 78, 102);
    RectTransform& face = Kit::Fill("App Tile", box, 6, 4, 66, 66, tile.colour, true);
    engine::Button& button = box.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = face.gameObject().GetComponent<engine::Image>();
    button.navigation = engine::NavigationMode::None;
    // Decided at drawing time, so a change of connection shows on the tiles after a redraw.
    button.SetInteractable(tile.cost == 0 || host.HasInternet());
    // The callback keeps a pointer to the row, which stays valid because the table lives as long
    // as the program. The host is held by reference and has to outlive the button.
    const PhoneHomePage::Tile* row = &tile;
    button.onClick.AddListener([&host, row] { PhoneHomePage::Open(host, *row); });
    // The tile's face takes the touch for the whole box.
    face.gameObject().GetComponent<engine::Image>()->raycastTarget = true;
    Kit::DrawIcon(face, tile.icon, 15, 15, 36, Color::White());
    PhoneScreen::Label("Title", box, tile.title, 15, Color::White(), 0, 72, 78, 27);
    Kit::AddMessageBadge(box, 54, 0, badge);
}

// Unread chats are hidden without internet, so 3 waiting offline give 0, while SMS and Dating
// badges do not depend on the connection.
int BadgeOf(const PhoneHomePage::Tile& tile, const PhoneHomePage::Badges& badges, bool internet) {
    switch (tile.page) {
        case PhonePage::Chats:
            return internet ? badges.chats : 0;
        case PhonePage::Sms:
            return badges.sms;
        case PhonePage::Dating:
            return badges.dating;
        default:
            return 0;
    }
}

}  // namespace

std::span<const PhoneHomePage::Tile> PhoneHomePage::Tiles() {
    return HomeTiles;
}

// The returned labels belong to the content and are gone once that page is destroyed, so the
// caller has to drop them then.
PhoneHomePage::Drawn PhoneHomePage::Draw(PhonePageHost& host, RectTransform& content,
                                         engine::TexturePtr& wallpaper, const Badges& badges,
                                         bool inDerode) {
    DrawWallpaper(content, wallpaper);
    const engine::DateTime now = host.State().Now();
    Drawn drawn;
    drawn.time =
        &PhoneScreen::Label("Home Time", content, engine::FormatDate(now, "HH:mm"), 68,
                            Color::White(), 28, 79, 332, 80, engine::TextAnchor::MiddleLeft, true);
    drawn.date =
        &PhoneScreen::Label("Home Date", content, engine::FormatDate(now, "dddd, d MMMM"), 21,
                            Color::White(), 33, 162, 320, 36, engine::TextAnchor::MiddleLeft);
    DrawCard(host, content, inDerode);
    const bool internet = host.HasInternet();
    for (const Tile& tile : HomeTiles)
        DrawTile(host, content, tile, BadgeOf(tile, badges, internet));
    PhoneScreen::Label("Phone Model", content, PhoneShopCounter::ItemName(host.Ram()), 14,
                       PhoneRgb(201, 229, 233), 202, 606, 167, 24, engine::TextAnchor::MiddleRight);
    return drawn;
}

// A free tile skips the charge altogether, which is what lets it open with no connection.
void PhoneHomePage::Open(PhonePageHost& host, const Tile& tile) {
    // A refused charge has already sent the phone Home with the reason.
    if (tile.cost > 0 && !host.TryUseInternet(tile.cost))
        return;
    host.Show(tile.page);
}

}  // namespace kv
