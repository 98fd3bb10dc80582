// Every registered scene is built headless and each visible text is checked against what is
// drawn behind it. The game's scenes join the sources below as their builders land.

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "game/core/ui/SharedPanelTheme.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/core/ui/StyledImage.h"
#include "game/core/ui/StyledText.h"
#include "game/core/ui/WartegReferenceTheme.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/game/core/ui/KitScene.h"
#include "tests/game/core/ui/TextContrastAudit.h"

namespace {

using engine::GameObject;
using engine::Image;
using kv::PhoneScreen;

// Order 10 places the screen above the kit's own canvas, which has order 0. Scene builders and
// tests both call this, and the objects go into the scene current at that time.
engine::Canvas& Screen(const std::string& name) {
    engine::Canvas& canvas = kvtest::KitScene::MakeScreen(name, 10);
    PhoneScreen::Stretch("Safe Area", canvas.gameObject())
        .gameObject()
        .AddComponent<kv::MainMenuSafeArea>();
    return canvas;
}

// Expects a canvas made by Screen, which gives it the child looked up here.
GameObject& SafeAreaOf(engine::Canvas& canvas) {
    return *canvas.gameObject().FindChild("Safe Area");
}

// Opens its window once the scene runs, as a place dispatcher would.
class OpenOnStart : public engine::Component {
public:
    // Runs once the scene is live, not while it is being built. The window must already hold a
    // child called "Shop Panel" and a ConversationPanelMotion.
    void Start() override {
        // ShowUI activates the window, so this comes before the motion starts on its panel.
        kv::SpeechBubbleSfx::ShowUI(window);
        auto* panel = window->FindChild("Shop Panel");
        window->GetComponent<kv::ConversationPanelMotion>()->Show(
            *panel->GetComponent<engine::RectTransform>());
    }
    // Not owned. It is filled in right after the component is added, before Start can run.
    GameObject* window = nullptr;
};

// A shop window as the game's windows are built: a dimmed backdrop, a themed panel with a
// title, a row, a receipt, a buy button and a close button, opened with sound and motion.
void BuildShopSample(engine::Scene&) {
    engine::Canvas& canvas = Screen("Kelontong UI");
    kv::SharedPanelTheme::Mark(canvas.gameObject());
    GameObject& safe = SafeAreaOf(canvas);
    GameObject& window = PhoneScreen::Stretch("Dim Background", safe).gameObject();
    window.AddComponent<Image>().color = {0, 0, 0, 0.6f};
    // The window starts hidden, so its texts reach the audit only if OpenOnStart really opens it.
    window.SetActive(false);
    auto& panel = PhoneScreen::Centered("Shop Panel", window, {0, 0}, {900, 560});
    kv::StyledImage::Mark(panel.gameObject().AddComponent<Image>(), kv::WindowStyle::Panel);
    const engine::Color ink{0.5f, 0.5f, 0.5f, 1};
    engine::Text& title = PhoneScreen::Label("Shop Title", panel, "Warung Kelontong", 34, ink, 40,
                                             30, 600, 50, engine::TextAnchor::MiddleLeft, true);
    kv::StyledText::Mark(title, kv::TextStyle::Title);
    PhoneScreen::Label("Body", panel, "Pilih barang yang ingin dibeli.", 24, ink, 40, 90, 600, 40,
                       engine::TextAnchor::MiddleLeft);
    auto& row = PhoneScreen::Box("Row - Beras", panel, 40, 150, 500, 70);
    kv::StyledImage::Mark(row.gameObject().AddComponent<Image>(), kv::WindowStyle::Row);
    PhoneScreen::Label("Item", row, "Beras 1 kg", 24, ink, 20, 10, 300, 50,
                       engine::TextAnchor::MiddleLeft);
    auto& receipt = PhoneScreen::Box("Receipt", panel, 580, 150, 280, 250);
    kv::StyledImage::Mark(receipt.gameObject().AddComponent<Image>(), kv::WindowStyle::Receipt);
    PhoneScreen::Label("Total", receipt, "Total Rp12.000", 22, {1, 1, 1, 1}, 20, 20, 240, 40);
    auto& buy = PhoneScreen::Box("Beli", panel, 40, 460, 240, 70);
    // MakeButton puts the Image on the object, and the next line fetches it to mark its style, so
    // the two cannot be swapped.
    PhoneScreen::MakeButton(buy, nullptr, {1, 1, 1, 1}, nullptr);
    kv::StyledImage::Mark(*buy.gameObject().GetComponent<Image>(), kv::WindowStyle::Button);
    PhoneScreen::Label("Caption", buy, "Beli", 26, {1, 1, 1, 1}, 0, 0, 240, 70);
    auto& close = PhoneScreen::Box("Close", panel, 0, 0, 80, 80);
    PhoneScreen::MakeButton(close, nullptr, {1, 1, 1, 1}, nullptr);
    kv::StyledImage::Mark(*close.gameObject().GetComponent<Image>(), kv::WindowStyle::Close);
    PhoneScreen::Label("Caption", close, "Tutup", 20, {1, 1, 1, 1}, 0, 0, 80, 80);

    // Comes after the whole window is built, so the theme pass finds every label and marked image
    // under the canvas.
    kv::SharedPanelTheme::Prepare(canvas.gameObject());
    window.AddComponent<kv::ConversationPanelMotion>();
    canvas.gameObject().AddComponent<OpenOnStart>().window = &window;
}

// A label the theme never sees, grey on a grey box.
void BuildUnthemedSample(engine::Scene&) {
    // Nothing here is marked or prepared, so the colours reach the screen as written. By the WCAG
    // formula, 0.6 grey on 0.45 grey has a contrast of about 1.7 to 1, far under the 3 to 1 asked
    // even of large text.
    engine::Canvas& canvas = Screen("Notice");
    auto& box = PhoneScreen::Centered("Notice Box", SafeAreaOf(canvas), {0, 0}, {600, 200});
    box.gameObject().AddComponent<Image>().color = {0.45f, 0.45f, 0.45f, 1};
    PhoneScreen::Label("Message", box, "Toko tutup", 28, {0.6f, 0.6f, 0.6f, 1}, 20, 20, 560, 160);
}

using SceneSource = void (*)(engine::SceneManager&);

// Where the scenes to check come from: the kit's own sample, every scene the game registers,
// and the main menu until the registry carries it.
const SceneSource kSceneSources[] = {
    [](engine::SceneManager& scenes) { scenes.RegisterScene("Kit Shop Sample", BuildShopSample); },
    [](engine::SceneManager&) { kv::RegisterScenes(); },
    [](engine::SceneManager& scenes) {
        scenes.RegisterScene(kv::MainMenuScene::Name, kv::MainMenuScene::Build);
    },
};

class SceneTextContrastTest : public ::testing::Test {
protected:
    // The kit is a member, so its empty scene is already loaded when this runs; the scenes under
    // test are registered later and see the settings made here.
    void SetUp() override {
        // Saved data goes to memory, so building the scenes neither reads nor leaves files on the
        // disk.
        engine::SetSharedFileSystem(&files_);
        engine::SetPersistentDataPath("/data");
        files_.CreateDirectories("/data");
        engine::Resources::ResetRoot();
        // Drops any shared theme left by an earlier test; the registry test then asserts that
        // Shared still returns one.
        kv::WartegReferenceTheme::SetShared(nullptr);
        kv::SpeechBubbleSfx::ResetStatics();
    }
    void TearDown() override {
        // The scenes go first, while the file system and the shared state their components may use
        // are still there.
        kit_.eng().scenes().UnloadAll();
        kv::WartegReferenceTheme::SetShared(nullptr);
        kv::SpeechBubbleSfx::ResetStatics();
        // files_ is destroyed with the fixture, so the global pointer to it has to be cleared
        // before that.
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath("");
    }
    engine::MemoryFileSystem files_;
    kvtest::KitScene kit_;
};

TEST_F(SceneTextContrastTest, EveryRegisteredSceneIsLegible) {
    engine::SceneManager& scenes = kit_.eng().scenes();
    // The sources just register scenes by name; the audit afterwards goes through what was
    // registered.
    for (SceneSource source : kSceneSources)
        source(scenes);
    // Stops the test at once if there is no theme, since the findings would then say nothing about
    // the themed look.
    ASSERT_NE(kv::WartegReferenceTheme::Shared(), nullptr);
    std::map<std::string, int> checked;
    const auto findings = kvtest::AuditRegisteredScenes(kit_.eng(), 1.0, {}, &checked);
    // Each finding becomes a failure of its own, so one run lists all the illegible texts instead
    // of stopping at the first.
    for (const auto& f : findings)
        ADD_FAILURE() << kvtest::Describe(f);
    // An exact number guards against a pass with nothing visible to check. Six labels are built;
    // the caption on the close button is the one not counted.
    EXPECT_EQ(checked["Kit Shop Sample"], 5);  // title, body, row, receipt and buy caption
    // Looking up a scene that was not audited yields 0, so a missing scene fails here too.
    EXPECT_GT(checked[kv::MainMenuScene::Name], 0);
    EXPECT_GT(checked["GamePlay"], 0);
}

TEST_F(SceneTextContrastTest, AuditFindsWhatTheContrastPassMends) {
    engine::SceneManager& scenes = kit_.eng().scenes();
    scenes.RegisterScene("Notice", BuildUnthemedSample);
    scenes.LoadScene("Notice");
    // The frame lays the scene out before the audit reads where its texts are.
    kit_.Frame();
    auto findings = kvtest::AuditDrawnTexts("Notice");
    // ASSERT and not EXPECT, because the lines below index the first finding.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].path, "Notice/Safe Area/Notice Box/Message");
    EXPECT_EQ(findings[0].text, "Toko tutup");
    // The tolerance leaves room for a colour rounded to eight bits, where half a step is about
    // 0.00196.
    EXPECT_NEAR(findings[0].behind.r, 0.45f, 2e-3);

    GameObject* notice = scenes.Find("Notice");
    ASSERT_NE(notice, nullptr);
    // A result above 0 says the pass changed something, and the second audit shows that the change
    // was enough to make the text legible.
    EXPECT_GT(kv::SharedPanelTheme::Prepare(*notice, nullptr), 0);
    EXPECT_TRUE(kvtest::AuditDrawnTexts("Notice").empty());
}

TEST_F(SceneTextContrastTest, AuditSamplesEachLineWhereItIsDrawn) {
    // A left-aligned line over the dark half of a two-tone strip, whose rectangle's centre lies
    // over the light half.
    engine::Canvas& canvas = Screen("Strip");
    auto& strip = PhoneScreen::Centered("Strip", SafeAreaOf(canvas), {0, 0}, {800, 100});
    auto& dark = PhoneScreen::Box("Dark", strip, 0, 0, 400, 100);
    dark.gameObject().AddComponent<Image>().color = {0.1f, 0.1f, 0.1f, 1};
    auto& light = PhoneScreen::Box("Light", strip, 400, 0, 400, 100);
    light.gameObject().AddComponent<Image>().color = {0.95f, 0.95f, 0.95f, 1};
    // The rectangle runs from 10 to 790, so its centre is at 400, where the light half begins,
    // while the short word starts at 10 and stays over the dark half.
    engine::Text& line = PhoneScreen::Label("Line", strip, "Bayar", 28, {0.05f, 0.05f, 0.05f, 1},
                                            10, 0, 780, 100, engine::TextAnchor::MiddleLeft);
    kit_.Frame();
    auto findings = kvtest::AuditDrawnTexts("Strip");
    ASSERT_EQ(findings.size(), 1u);
    // Getting 0.1 here, not 0.95, proves that the audit looked behind the letters and not at the
    // centre of the rectangle.
    EXPECT_NEAR(findings[0].behind.r, 0.1f, 2e-3);
    // Moved to the right, the same dark text lies over the light half and is legible. No frame
    // runs in between, so the audit has to work out the line's position from the current
    // alignment.
    line.alignment = engine::TextAnchor::MiddleRight;
    EXPECT_TRUE(kvtest::AuditDrawnTexts("Strip").empty());
}

}  // namespace
