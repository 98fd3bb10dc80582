/*
 * Adds a leaderboard button to a menu and an overlay that lists the week's top scores. Refresh
 * drives the overlay through a chain of callbacks: read the save, report this player's money if
 * the save is theirs, load the top entries, draw the rows, then fill in names and pictures, with
 * Update polling for the pictures. The steps share a request number, and those answering late stop
 * when Live no longer accepts it, so an old answer cannot overwrite a newer table. A player who is
 * not signed in gets a connect button instead, and a successful connection starts the chain again.
 */
#include "game/online/WeeklyLeaderboardView.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/resources/Resources.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/ui/EscapeCloses.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/online/PlayGamesCloudSave.h"

namespace kv {

namespace {

using engine::Color;
using engine::RectTransform;

constexpr Color kPlate{131 / 255.0f, 66 / 255.0f, 29 / 255.0f, 1};
constexpr Color kTitlePlate{138 / 255.0f, 75 / 255.0f, 33 / 255.0f, 1};
constexpr Color kTitleInk{1.0f, 232 / 255.0f, 177 / 255.0f, 1};
// An alpha of 67/255, about 0.26, lets the notebook page show through the header.
constexpr Color kHeader{188 / 255.0f, 118 / 255.0f, 49 / 255.0f, 67 / 255.0f};
constexpr Color kPortraitBack{167 / 255.0f, 144 / 255.0f, 99 / 255.0f, 1};
constexpr Color kHaram{131 / 255.0f, 44 / 255.0f, 29 / 255.0f, 1};
constexpr Color kHalal{57 / 255.0f, 80 / 255.0f, 31 / 255.0f, 1};

// The casts matter because std::isspace is undefined for negative values, which UTF-8 bytes can be
// in a plain char. Text made only of spaces comes back empty, so such an id counts as not
// configured in Refresh.
std::string Trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// A rectangle spanning (left, bottom) to (right, top) of its parent.
RectTransform& Region(const std::string& name, engine::GameObject& parent, float l, float b,
                      float r, float t) {
    RectTransform& rect = PhoneScreen::Stretch(name, parent);
    rect.SetAnchors({l, b}, {r, t});
    return rect;
}

std::string Money(std::int64_t value) {
    return "Rp " + engine::FormatN0(value);
}

// Keeps unknown apart from zero: a missing amount shows "-", while a known zero shows "Rp 0".
std::string MoneyOrDash(const std::optional<std::int64_t>& value) {
    return value ? Money(*value) : "-";
}

}  // namespace

// Packs what the score number cannot carry into the text sent along with it. ShowScores reads the
// same fields back for the breakdown columns and the title plate.
std::string WeeklyLeaderboardView::ScoreMetadata(const RentalGameState& life) {
    const auto wallet = life.Wallet();
    return WeeklyScoreTag::Write(wallet.halalIncome, wallet.haramIncome,
                                 life.TotalOutstandingDebt(), life.ActiveTitle());
}

// The bound counts UTF-8 code points, not bytes, and text of exactly that length is left whole.
// With a bound of 5, "Budi Santoso" keeps "Budi " until the S would be the sixth character, then
// loses the trailing space and becomes "Budi…".
std::string WeeklyLeaderboardView::PlainBounded(const std::string& text, std::size_t bound) {
    // Control characters go; rich text is off on every label, so markup stays plain letters.
    std::string plain;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            continue;
        // Continuation bytes (10xxxxxx) are not counted, so the cut always falls before a lead
        // byte and never splits a character.
        if ((c & 0xC0) != 0x80 && ++characters > bound) {
            while (!plain.empty() && plain.back() == ' ')
                plain.pop_back();
            // These bytes are the UTF-8 ellipsis. It comes on top of the bound, so a cut text can
            // be one character longer than it.
            return plain + "\xE2\x80\xA6";
        }
        plain.push_back(text[i]);
    }
    return plain;
}

bool WeeklyLeaderboardView::IsOpen() const {
    return overlay_ && overlay_->activeSelf();
}

// The settings are stored before the early return, so a second call updates the id, the breakdown,
// the notebook picture and the open check without adding another button. Without a menu button to
// copy there is no overlay either, and Open then does nothing.
void WeeklyLeaderboardView::Build(engine::Button* menuTemplate, engine::SpritePtr trophy,
                                  engine::SpritePtr notebook,
                                  const engine::FontProvider* notebookFont, const std::string& id,
                                  bool breakdown, std::function<bool()> canOpen) {
    id_ = Trimmed(id);
    breakdown_ = breakdown;
    notebook_ = std::move(notebook);
    canOpen_ = std::move(canOpen);
    if (menuTemplate == nullptr || button_)
        return;

    engine::GameObject& source = menuTemplate->gameObject();
    engine::GameObject& copy = engine::Instantiate(source, source.parent(), false);
    copy.SetName(Caption);
    auto& rect = engine::RectTransform::Of(copy);
    const auto& from = engine::RectTransform::Of(source);
    rect.SetAnchoredPosition({from.anchoredPosition().x, from.anchoredPosition().y - ButtonGap});
    engine::Text* label = nullptr;
    if (engine::GameObject* l = copy.FindChild("Label"))
        label = l->GetComponent<engine::Text>();
    // Falls back to whatever text the button holds when no child is called "Label".
    if (!label)
        label = copy.GetComponentInChildren<engine::Text>(true);
    if (label)
        label->text = Caption;
    if (engine::GameObject* icon = copy.FindChild("Icon")) {
        if (auto* image = icon->GetComponent<engine::Image>()) {
            image->sprite = std::move(trophy);
            image->preserveAspect = true;
        }
    }
    // The caller's font comes first, then the menu button's own; with neither, the labels get a
    // null font.
    font_ = notebookFont ? notebookFont : (label ? label->font : nullptr);
    portrait_ = engine::Resources::Load<engine::Sprite>("ui/menu/Portrait");
    button_ = &rect;
    if (auto* button = copy.GetComponent<engine::Button>())
        button->onClick.SetListener([this] {
            // Asked at each press rather than once at build time, because the answer can change
            // while the menu is up.
            if (CanOpen())
                Open();
        });
    BuildOverlay(source);
}

void WeeklyLeaderboardView::BuildOverlay(engine::GameObject& /*menuTemplate*/) {
    using Kit = MenuWindowKit;
    RectTransform& safe = Kit::Screen("Weekly Leaderboard Canvas", SortingOrder);
    // The kit hands back the inner area, and its parent is the root that gets shown, hidden and
    // destroyed as a whole.
    engine::GameObject& root = *safe.gameObject().parent();
    RectTransform& backdrop = PhoneScreen::Stretch("Backdrop", root);
    // First among its siblings, so it draws behind the book and does not cover the book's buttons.
    backdrop.gameObject().SetAsFirstSibling();
    auto& dim = backdrop.gameObject().AddComponent<engine::Image>();
    dim.color = Color{0, 0, 0, 0.18f};  // catches the touches meant for the menu below

    RectTransform& book = Region("Buku Peringkat", safe.gameObject(), 0.22f, 0.06f, 0.98f, 0.94f);
    PhoneScreen::Fill(book, Color::White(), notebook_).preserveAspect = false;
    engine::GameObject& page = book.gameObject();
    // Texts shrink from the given size down to 12 to fit their region, and let touches through to
    // whatever lies beneath, such as the close and connect plates.
    auto label = [this](const std::string& name, engine::GameObject& parent, float l, float b,
                        float r, float t, int size) -> engine::Text& {
        RectTransform& rect = Region(name, parent, l, b, r, t);
        auto& text = rect.gameObject().AddComponent<engine::Text>();
        text.font = font_;
        text.color = Ink;
        text.fontSize = size;
        text.alignment = engine::TextAnchor::MiddleCenter;
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 12;
        text.resizeTextMaxSize = size;
        text.raycastTarget = false;
        return text;
    };
    label(Caption, page, 0.12f, 0.8f, 0.86f, 0.95f, 72).text = Caption;
    PhoneScreen::Fill(Region("Garis Judul", page, 0.21f, 0.795f, 0.8f, 0.801f), Ink);

    RectTransform& close = Region("Tutup", page, 0.86f, 0.82f, 0.94f, 0.93f);
    engine::Image& plate = PhoneScreen::Fill(close, kPlate);
    plate.raycastTarget = true;
    auto& closeButton = close.gameObject().AddComponent<engine::Button>();
    closeButton.onClick.SetListener([this] { Close(); });
    engine::Text& cross = label("\xC3\x97", close.gameObject(), 0, 0, 1, 1, 42);
    cross.text = "\xC3\x97";
    cross.color = Color::White();

    rows_ = &Region("Peringkat", page, 0.105f, 0.1f, 0.94f, 0.76f);
    // Lies over the same part of the page as the rows, so the two take turns: Clear hides the rows
    // before a message is set, and ShowScores empties the message before showing them.
    status_ = &label("Status", page, 0.16f, 0.34f, 0.9f, 0.6f, 33);

    RectTransform& connect = Region("Hubungkan Play Games", page, 0.29f, 0.23f, 0.77f, 0.34f);
    PhoneScreen::Fill(connect, Ink).raycastTarget = true;
    connect_ = &connect.gameObject().AddComponent<engine::Button>();
    connect_->onClick.SetListener([this] { Connect(); });
    engine::Text& caption =
        label("Hubungkan Play Games Label", connect.gameObject(), 0, 0, 1, 1, 30);
    caption.text = "Hubungkan Play Games";
    caption.color = Color::White();
    // Stays hidden until Refresh finds that nobody is signed in.
    connect.gameObject().SetActive(false);

    overlay_ = &root;
    // The handler belongs to the overlay and may outlast this component, so it holds a reference
    // it can test instead of a bare this.
    const engine::Ref<WeeklyLeaderboardView> self(this);
    EscapeCloses::Attach(root, [self] {
        if (WeeklyLeaderboardView* view = self.get())
            view->Close();
    });
    root.SetActive(false);
}

void WeeklyLeaderboardView::Open() {
    if (!overlay_)
        return;
    overlay_->SetActive(true);
    Refresh();
}

// Drops the pictures still awaited. The rows stay in place, hidden with the overlay, until the
// next Refresh clears them.
void WeeklyLeaderboardView::Close() {
    if (overlay_)
        overlay_->SetActive(false);
    avatars_.clear();
}

void WeeklyLeaderboardView::Clear() {
    if (!rows_)
        return;
    rows_->gameObject().SetActive(false);
    engine::GameObject& rows = rows_->gameObject();
    while (rows.childCount() > 0) {
        engine::GameObject* child = rows.GetChild(rows.childCount() - 1);
        child->SetActive(false);
        // Detaching is what lowers childCount, so the loop ends even when Destroy removes the
        // object later, and the old rows are out of the layout before new ones are added.
        child->SetParent(nullptr);
        engine::Destroy(child);
    }
    // These entries refer to texts and images inside the rows just destroyed, so they have to go
    // together with them.
    shown_.clear();
    avatars_.clear();
    if (connect_)
        connect_->gameObject().SetActive(false);
}

// Starts over from an empty table each time. A missing id ends it at once, as there is no board to
// ask for, and without a signed-in player it offers the connect button.
void WeeklyLeaderboardView::Refresh() {
    if (!overlay_)
        return;
    Clear();
    if (id_.empty()) {
        status_->text = NotConfigured;
        return;
    }
    // Taken before the sign-in check, so even a Refresh that stops there outdates the requests
    // before it.
    const std::int32_t request = ++request_;
    PlayGamesServices* services = PlayGamesServices::Current();
    if (!services || !services->SignedIn()) {
        status_->text = SignInFirst;
        connect_->gameObject().SetActive(true);
        return;
    }
    status_->text = Loading;
    ReportThenLoad(request);
}

void WeeklyLeaderboardView::ReportThenLoad(std::int32_t request) {
    struct Local {
        bool has = false;
        std::int64_t money = 0;
        std::string tag;
    };
    // Shared by the save job, which fills it, and the completion callback, which reads it; both
    // outlive this call.
    auto local = std::make_shared<Local>();
    // Read here and copied into the job, so the writer's thread does not have to ask the service.
    // Refresh has just checked that Current() is not null.
    const std::string player = PlayGamesServices::Current()->PlayerId();
    // The save is read on the writer's thread, behind any save still on its way.
    LifeSaveWriter::Shared().QueueProfileChange(
        engine::PersistentDataPath(), engine::SharedFileSystem(),
        [local, player](LifeSaveProfile& profile) {
            // A score is reported only from a save owned by the signed-in player, so someone
            // else's life on the same device is not posted to this account. A dead life is not
            // reported either.
            if (profile.HasLife() && !player.empty() && profile.owner == player) {
                const RentalGameState life = LifeSaveStore::Parse(profile.life);
                if (!life.vitals.IsDead())
                    *local = {true, life.money, ScoreMetadata(life)};
            }
            return false;
        },
        [this, request, local](const LifeSaveWriter::ProfileOutcome& outcome) {
            if (!Live(request))
                return;
            // A save that cannot be read is logged but does not stop the table, which then loads
            // without a fresh report.
            if (!outcome.ok)
                engine::Log::Warning(LogPrefix + outcome.error, this);
            PlayGamesServices* services = PlayGamesServices::Current();
            if (!outcome.ok || !local->has || !services) {
                LoadScores(request);
                return;
            }
            // Loading waits for the report so that the table can include the new score. The result
            // is ignored: a failed report still leads to the table.
            services->ReportScore(local->money, id_, local->tag,
                                  [this, request](bool) { LoadScores(request); });
        });
}

void WeeklyLeaderboardView::LoadScores(std::int32_t request) {
    PlayGamesServices* services = PlayGamesServices::Current();
    if (!Live(request) || !services)
        return;
    services->LoadWeeklyTop(id_, RowCount,
                            [this, request](const PlayGamesServices::ScoreData& data) {
                                if (!Live(request))
                                    return;
                                // An invalid answer and a valid but empty one get different
                                // messages, so a new week without scores does not look like a
                                // failure.
                                if (!data.valid)
                                    status_->text = LoadFailed;
                                else if (data.entries.empty())
                                    status_->text = NoScores;
                                else
                                    ShowScores(request, data.entries);
                            });
}

void WeeklyLeaderboardView::ShowScores(std::int32_t request,
                                       const std::vector<LeaderboardEntry>& entries) {
    status_->text.clear();
    rows_->gameObject().SetActive(true);
    // Left edge of the money column. With the breakdown, money, haram, halal and debt share 0.36
    // to 1 in four strips of 0.16; without it, money alone takes 0.64 to 1 and names get the rest.
    const float money = breakdown_ ? 0.36f : 0.64f;
    engine::GameObject& rows = rows_->gameObject();
    RectTransform& header = Region("Kolom", rows, 0, 0.85f, 1, 1);
    PhoneScreen::Fill(header, kHeader);
    auto cell = [this](const std::string& name, engine::GameObject& parent, float l, float r,
                       int size, const std::string& text, Color colour = Ink,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter, float b = 0,
                       float t = 1) -> engine::Text& {
        RectTransform& rect = Region(name, parent, l, b, r, t);
        auto& label = rect.gameObject().AddComponent<engine::Text>();
        label.font = font_;
        label.color = colour;
        label.fontSize = size;
        label.alignment = align;
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = 12;
        label.resizeTextMaxSize = size;
        label.raycastTarget = false;
        // One line that shrinks to its cell: amounts and names must not break in two.
        label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        label.text = text;
        return label;
    };
    // Each row draws its own borders and separators in fractions of itself. The separator
    // positions must match the cell edges used below, or text would run across the lines.
    auto rules = [this, money](engine::GameObject& row) {
        PhoneScreen::Fill(Region("Garis Atas", row, 0, 0.982f, 1, 1), Ink);
        PhoneScreen::Fill(Region("Garis Bawah", row, 0, 0, 1, 0.018f), Ink);
        PhoneScreen::Fill(Region("Tepi Kiri", row, 0, 0, 0.002f, 1), Ink);
        PhoneScreen::Fill(Region("Tepi Kanan", row, 0.998f, 0, 1, 1), Ink);
        PhoneScreen::Fill(Region("Pemisah Nomor", row, 0.1f, 0, 0.102f, 1), Ink);
        PhoneScreen::Fill(Region("Pemisah Uang", row, money, 0, money + 0.002f, 1), Ink);
        if (breakdown_) {
            PhoneScreen::Fill(Region("Pemisah Haram", row, 0.52f, 0, 0.522f, 1), Ink);
            PhoneScreen::Fill(Region("Pemisah Halal", row, 0.68f, 0, 0.682f, 1), Ink);
            PhoneScreen::Fill(Region("Pemisah Hutang", row, 0.84f, 0, 0.842f, 1), Ink);
        }
    };
    rules(header.gameObject());
    std::vector<engine::Text*> heads = {
        &cell("No.", header.gameObject(), 0, 0.1f, 28, "No."),
        &cell("Pemain", header.gameObject(), 0.11f, money, 30, "Pemain"),
        &cell("Total Uang", header.gameObject(), money, breakdown_ ? 0.52f : 1.0f, 30,
              "Total Uang")};
    if (breakdown_) {
        heads.push_back(&cell("Uang Haram", header.gameObject(), 0.523f, 0.676f, 28, "Uang Haram"));
        heads.push_back(&cell("Uang Halal", header.gameObject(), 0.683f, 0.836f, 28, "Uang Halal"));
        heads.push_back(
            &cell("Total Hutang", header.gameObject(), 0.843f, 0.997f, 28, "Total Hutang"));
    }
    // Headings may wrap, unlike the other cells made here, because their wording is fixed.
    for (engine::Text* head : heads)
        head->horizontalOverflow = engine::HorizontalWrapMode::Wrap;  // two words may stack

    const std::size_t n = entries.size();
    // The rows share the 0.85 below the header, divided by at least 3 so that one or two entries
    // do not become giant. Ten entries give 0.085 each, so the second row runs from 0.68 to 0.765.
    const float h = 0.85f / static_cast<float>(std::max<std::size_t>(n, 3));
    for (std::size_t i = 0; i < n; ++i) {
        const LeaderboardEntry& entry = entries[i];
        const WeeklyScoreTag::Parts tag = ReadScoreMetadata(entry.tag);
        RectTransform& row =
            Region("Peringkat " + std::to_string(entry.rank), rows, 0,
                   0.85f - h * static_cast<float>(i + 1), 1, 0.85f - h * static_cast<float>(i));
        // Alternating alphas of 31 and 12 stripe the rows, starting with the stronger one.
        PhoneScreen::Fill(
            row, Color{215 / 255.0f, 152 / 255.0f, 70 / 255.0f, (i % 2 == 0 ? 31 : 12) / 255.0f});
        engine::GameObject& r = row.gameObject();
        rules(r);
        cell("Nomor", r, 0, 0.1f, 34, std::to_string(entry.rank));
        RectTransform& frame = Region("Bingkai Potret", r, 0.112f, 0.08f, 0.19f, 0.92f);
        PhoneScreen::Fill(frame, Ink);
        PhoneScreen::Fill(
            Region("Latar Potret", frame.gameObject(), 0.035f, 0.035f, 0.965f, 0.965f),
            kPortraitBack);
        engine::Image& icon = PhoneScreen::Fill(
            Region("Ikon Pemain", frame.gameObject(), 0.035f, 0.035f, 0.965f, 0.965f),
            Color::White(), portrait_);
        icon.type = engine::ImageType::Simple;
        icon.preserveAspect = true;
        // Off until Update has a picture to show; until then the plain portrait background is
        // visible.
        icon.SetEnabled(false);
        // The neutral name stays if no profile arrives for this player. The name keeps to the
        // upper part of the row so that the title plate fits below.
        engine::Text& name = cell("Nama", r, 0.205f, money, 42, "Pejuang", Ink,
                                  engine::TextAnchor::MiddleLeft, 0.43f, 0.99f);
        const std::string title = PlainBounded(tag.title, TitleBound);
        // A tag without a title, or with one made only of control characters, gets no plate
        // instead of an empty one.
        if (!title.empty()) {
            RectTransform& plate = Region("Gelar", r, 0.205f, 0.1f, money - 0.02f, 0.44f);
            PhoneScreen::Fill(plate, kTitlePlate);
            cell("Judul", plate.gameObject(), 0.045f, 0.96f, 25, title, kTitleInk,
                 engine::TextAnchor::MiddleLeft)
                .horizontalOverflow = engine::HorizontalWrapMode::Wrap;  // a long title stacks
        }
        cell("Uang", r, money, breakdown_ ? 0.52f : 1.0f, 43, Money(entry.value));
        if (breakdown_) {
            cell("Haram", r, 0.523f, 0.676f, 28, MoneyOrDash(tag.haram), kHaram);
            cell("Halal", r, 0.683f, 0.836f, 28, MoneyOrDash(tag.halal), kHalal);
            cell("Hutang", r, 0.843f, 0.997f, 28, MoneyOrDash(tag.debt));
        }
        // Remembers which name and picture belong to which player, so LoadPlayers can fill them in
        // without redrawing the table.
        shown_.push_back({entry.playerId, &name, &icon});
    }
    LoadPlayers(request);
}

// Asks for each player once, in table order. The answer is matched row by row, so a player listed
// twice has both rows filled.
void WeeklyLeaderboardView::LoadPlayers(std::int32_t request) {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const Row& row : shown_) {
        if (seen.insert(row.playerId).second)
            ids.push_back(row.playerId);
    }
    PlayGamesServices* services = PlayGamesServices::Current();
    if (!services || ids.empty())
        return;
    services->LoadPlayers(ids, [this, request](const std::vector<PlayerProfile>& profiles) {
        if (!Live(request) || profiles.empty())
            return;
        const double now = engine::Time::realtimeSinceStartup();
        for (Row& row : shown_) {
            auto found =
                std::find_if(profiles.begin(), profiles.end(),
                             [&row](const PlayerProfile& p) { return p.id == row.playerId; });
            // A player missing from the answer keeps the neutral name and the empty portrait.
            if (found == profiles.end())
                continue;
            if (row.name)
                row.name->text = PlainBounded(found->displayName, NameBound);
            // The start time and the next try are both now, so the following Update looks at the
            // picture straight away, while the time limit runs from this moment.
            avatars_.push_back({row.avatar, found->avatar, now, now, request});
        }
    });
}

void WeeklyLeaderboardView::Update() {
    if (avatars_.empty())
        return;
    const double now = engine::Time::realtimeSinceStartup();
    std::erase_if(avatars_, [this, now](Avatar& a) {
        // Gives up when the row's image is gone, the request is outdated or the wait has lasted
        // too long; the portrait then stays as it is. This runs before the poll delay so that
        // stale entries leave at once.
        if (!a.image || !Live(a.request) || now - a.started > AvatarWaitSeconds)
            return true;
        if (now < a.nextTry)
            return false;
        if (a.picture && a.picture->loaded) {
            // A picture flagged as a placeholder counts as loaded but leaves the image off, so the
            // plain background remains.
            a.image->SetEnabled(!a.picture->placeholder);
            // The colour is packed as 0xRRGGBB: 0x80FF00 gives 128/255, 1 and 0. Bits above those
            // are ignored and alpha is always 1.
            const std::uint32_t c = a.picture->colour;
            a.image->color = Color{((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f,
                                   (c & 0xFF) / 255.0f, 1};
            return true;
        }
        // Not loaded yet, so the entry is left alone until the poll interval has passed.
        a.nextTry = now + AvatarPollSeconds;
        return false;
    });
}

void WeeklyLeaderboardView::Connect() {
    if (connecting_)
        return;
    // A sign-in begun elsewhere is only reported, not joined: this view does not subscribe, so the
    // player has to press again afterwards.
    if (PlayGamesCloudSave::IsSigningIn()) {
        status_->text = SignInBusy;
        return;
    }
    connecting_ = true;
    connect_->SetInteractable(false);
    status_->text = Connecting;
    // Subscribed before Connect is called, so a change announced during the call itself is not
    // missed.
    changed_ = PlayGamesCloudSave::Changed().Subscribe([this] { OnConnectionChanged(); });
    PlayGamesCloudSave::Connect();
    // Covers a sign-in that ends inside the call without announcing anything. If the event did
    // arrive, OnConnectionChanged has already cleared connecting_ and is not run twice.
    if (connecting_ && !PlayGamesCloudSave::IsSigningIn())
        OnConnectionChanged();
}

void WeeklyLeaderboardView::OnConnectionChanged() {
    // Changes can be announced while the sign-in is still running; only the settled outcome
    // counts.
    if (PlayGamesCloudSave::IsSigningIn())
        return;
    PlayGamesCloudSave::Changed().Unsubscribe(changed_);
    changed_ = 0;
    connecting_ = false;
    connect_->SetInteractable(true);
    // With the overlay closed, only the subscription and the button needed resetting. The next
    // Open runs Refresh and reads the connection afresh.
    if (!IsOpen())
        return;
    if (PlayGamesCloudSave::IsConnected())
        Refresh();
    else
        status_->text = ConnectFailed;
}

void WeeklyLeaderboardView::OnDestroy() {
    // The subscription captures this, so it must end before the component goes; it is present only
    // while a connection attempt is pending.
    if (changed_)
        PlayGamesCloudSave::Changed().Unsubscribe(changed_);
    changed_ = 0;
    // The overlay is built under its own canvas rather than under this component, so it has to be
    // destroyed explicitly.
    if (overlay_)
        engine::Destroy(overlay_.get());
}

}  // namespace kv
