// Buttons built by the kit, labels linked to buttons, and the click sound.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioClipStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/core/ui/ButtonClickSfx.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "tests/game/core/ui/KitScene.h"

namespace {

namespace fs = std::filesystem;
using kv::ConversationPanelMotion;
using kv::PhoneScreen;

TEST(KitButtonTest, MakeButtonDrawsARoundedTintedButtonThatRunsItsAction) {
    kvtest::KitScene kit;
    // CreateRoundedSprite fills this argument with the texture it makes, so the test keeps its own
    // handle next to the sprite.
    engine::TexturePtr texture;
    engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    int clicks = 0;
    auto& rect = PhoneScreen::Box("Beli", kit.safe(), 100, 100, 240, 80);
    engine::Button& button =
        PhoneScreen::MakeButton(rect, corners, {0.2f, 0.6f, 0.3f, 1}, [&] { ++clicks; });
    auto* image = rect.gameObject().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, corners);
    EXPECT_EQ(image->type, engine::ImageType::Sliced);
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.6f, 0.3f, 1}));
    EXPECT_EQ(button.targetGraphic.get(), image);
    EXPECT_EQ(button.navigation, engine::NavigationMode::None);
    EXPECT_EQ(button.colors.highlightedColor, (engine::Color{0.92f, 0.96f, 1, 1}));
    EXPECT_EQ(button.colors.pressedColor, (engine::Color{0.75f, 0.84f, 0.89f, 1}));
    // Normal, disabled and fade time are compared with a default ColorBlock instead of literals: a
    // changed engine default passes, while an override by the kit fails.
    EXPECT_EQ(button.colors.normalColor, engine::ColorBlock{}.normalColor);
    EXPECT_EQ(button.colors.disabledColor, engine::ColorBlock{}.disabledColor);
    EXPECT_EQ(button.colors.fadeDuration, engine::ColorBlock{}.fadeDuration);

    const engine::Vec2 centre = engine::ScreenRectOf(rect.gameObject()).center();
    // The pointer goes down and stays down, which keeps the button in its pressed state while the
    // tint is measured.
    kit.input.InjectPointer(engine::PointerAction::Down, 0, centre);
    // Twelve frames of 1/60 s add up to 0.2 s. The fade has to be over by then, or the tint below
    // would be a value on the way to the pressed colour.
    for (int i = 0; i < 12; ++i)
        kit.Frame();
    // The state tint is kept apart from image->color: the pressed colour is expected as it stands,
    // not multiplied by the green of the image.
    const engine::Color tint = image->CurrentTint();
    EXPECT_NEAR(tint.r, 0.75f, 1e-3);
    EXPECT_NEAR(tint.g, 0.84f, 1e-3);
    EXPECT_NEAR(tint.b, 0.89f, 1e-3);
    kit.input.InjectPointer(engine::PointerAction::Up, 0, centre);
    kit.Frame();
    EXPECT_EQ(clicks, 1);

    // A null action has to be accepted by both routes, the pointer and a direct Press. The count
    // staying at 1 also shows that the first button's action is not run by the second.
    auto& silent = PhoneScreen::Box("Tanpa Aksi", kit.safe(), 400, 100, 240, 80);
    engine::Button& none = PhoneScreen::MakeButton(silent, corners, {1, 1, 1, 1}, nullptr);
    kit.Tap(silent.gameObject());
    none.Press();
    EXPECT_EQ(clicks, 1);
}

TEST(KitButtonTest, LinkedLabelPressesItsButtonOnlyWhenTheButtonCanBeUsed) {
    struct Case {
        const char* what;
        bool interactable, active, enabled, labelInside;
        int presses;
    };
    // The three middle rows each switch off one flag, so a failing row points at the check that
    // broke. The last row puts the label on the button itself.
    const Case cases[] = {
        {"usable", true, true, true, false, 1},
        {"not interactable", false, true, true, false, 0},
        {"inactive", true, false, true, false, 0},
        {"disabled", true, true, false, false, 0},
        {"label on the button", true, true, true, true, 1},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        auto& target = PhoneScreen::Box("Lanjut", kit.safe(), 1000, 700, 200, 80);
        engine::Button& button = PhoneScreen::MakeButton(target, nullptr, {1, 1, 1, 1}, nullptr);
        int presses = 0;
        // The listener sits on the target button, not on the label, so a count of 1 after tapping
        // the outside label proves that the press was passed on.
        button.onClick.AddListener([&] { ++presses; });
        // The outside label spans x 100 to 700 and y 100 to 220, well clear of the button that
        // starts at (1000, 700), so its tap cannot hit the button directly.
        engine::Text& label =
            c.labelInside
                ? PhoneScreen::Label("Caption", target, "Lanjut", 20, {0, 0, 0, 1}, 0, 0, 200, 80)
                : PhoneScreen::Label("Line", kit.safe(), "Baik, saya bayar.", 24, {0, 0, 0, 1}, 100,
                                     100, 600, 120);
        ConversationPanelMotion::LinkTextToButton(&label, &button);
        // Kit labels start with raycastTarget off; linking has to turn it on, or the pointer would
        // pass through the text.
        EXPECT_TRUE(label.raycastTarget) << c.what;
        // An outside label gets a Button of its own to catch the tap. A label inside the target
        // gets none, and the one expected press shows that the tap still counts once.
        EXPECT_EQ(label.gameObject().GetComponent<engine::Button>() != nullptr, !c.labelInside)
            << c.what;
        // The flags change after the link is made, so usability must be judged when the label is
        // pressed, not when it is linked.
        button.SetInteractable(c.interactable);
        button.SetEnabled(c.enabled);
        target.gameObject().SetActive(c.active);
        kit.Frame();
        kit.Tap(label.gameObject());
        EXPECT_EQ(presses, c.presses) << c.what;
    }
    // Null arguments must be ignored; getting past this call is the whole check.
    ConversationPanelMotion::LinkTextToButton(nullptr, nullptr);
}

TEST(KitButtonTest, LinkingALabelAgainRetargetsIt) {
    kvtest::KitScene kit;
    int next = 0, close = 0;
    auto& nextRect = PhoneScreen::Box("Lanjut", kit.safe(), 1000, 700, 200, 80);
    engine::Button& nextButton =
        PhoneScreen::MakeButton(nextRect, nullptr, {1, 1, 1, 1}, [&] { ++next; });
    auto& closeRect = PhoneScreen::Box("Tutup", kit.safe(), 1300, 700, 200, 80);
    engine::Button& closeButton =
        PhoneScreen::MakeButton(closeRect, nullptr, {1, 1, 1, 1}, [&] { ++close; });
    engine::Text& line = PhoneScreen::Label("Line", kit.safe(), "Selamat pagi.", 24, {0, 0, 0, 1},
                                            100, 100, 600, 120);
    ConversationPanelMotion::LinkTextToButton(&line, &nextButton);
    // The same link is made twice. If the second call stacked another listener, the tap below
    // would leave next at 2.
    ConversationPanelMotion::LinkTextToButton(&line, &nextButton);
    kit.Tap(line.gameObject());
    EXPECT_EQ(next, 1);  // one tap, one press
    // Retargeting has to drop the old link as well as add the new one: next stays at 1 while close
    // becomes 1.
    ConversationPanelMotion::LinkTextToButton(&line, &closeButton);
    kit.Tap(line.gameObject());
    EXPECT_EQ(next, 1);
    EXPECT_EQ(close, 1);
    // Three links were made on this label, and they must all share a single Button component.
    EXPECT_EQ(line.gameObject().GetComponents<engine::Button>().size(), 1u);
}

TEST(KitButtonTest, ClickSoundPlaysOnlyForAnInteractableButton) {
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("kv-click-" + std::to_string(::getpid()));
    fs::create_directories(dir / "GameplaySfx");
    engine::AudioClip clip;
    clip.sampleRate = 1000;
    // 50 samples at 1000 Hz make a clip of 0.05 s.
    clip.samples.assign(50, 400);
    const auto bytes = engine::EncodeWav(clip);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the store looks for it.
    std::ofstream(dir / "GameplaySfx" / "Click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // The clip store is shared by the whole process, so its roots are remembered here and put back
    // at the end.
    const std::vector<std::string> roots = engine::AudioClipStore::Instance().Roots();
    engine::AudioClipStore::Instance().SetRoots({dir.string()});
    engine::AudioClipStore::Instance().Clear();
    engine::AudioSystem::Instance().SetBackend(nullptr);
    kv::GameplaySfx::ResetStatics();
    {
        // The scene lives in an inner block so that it is gone before the sound statics, the roots
        // and the folder are reset.
        kvtest::KitScene kit;
        auto& rect = PhoneScreen::Box("Tutup", kit.safe(), 100, 100, 200, 80);
        engine::Button& button = PhoneScreen::MakeButton(rect, nullptr, {1, 1, 1, 1}, nullptr);
        auto& sfx = rect.gameObject().AddComponent<kv::ButtonClickSfx>();
        EXPECT_EQ(sfx.button(), &button);
        kit.Tap(rect.gameObject());
        EXPECT_EQ(kv::GameplaySfx::Count("Click"), 1);
        // The click lands in the second frame of the tap, so this step brings the clock to 0.04 s
        // after it, just short of the cooldown.
        kit.Frame(0.04);
        button.onClick.Invoke();  // inside the 0.045 s cooldown of the first click
        EXPECT_EQ(kv::GameplaySfx::Count("Click"), 1);
        // Now 0.14 s have passed since the click. The cooldown is over, so the silence that
        // follows can come only from the button not being interactable.
        kit.Frame(0.1);
        button.SetInteractable(false);
        // Invoke calls the listeners directly, without a pointer press, so the sound component has
        // to check the button's state itself.
        button.onClick.Invoke();
        EXPECT_EQ(kv::GameplaySfx::Count("Click"), 1);
        button.SetInteractable(true);
        // No time has passed since the silent call, so a count of 2 also shows that a refused
        // click does not start a new cooldown.
        button.onClick.Invoke();
        EXPECT_EQ(kv::GameplaySfx::Count("Click"), 2);
        engine::Destroy(&sfx);
        // The step outlasts the cooldown, so the unchanged count below means the listener went
        // away with its component.
        kit.Frame(0.1);
        button.onClick.Invoke();
        EXPECT_EQ(kv::GameplaySfx::Count("Click"), 2);
    }
    kv::GameplaySfx::ResetStatics();
    engine::AudioClipStore::Instance().SetRoots(roots);
    engine::AudioClipStore::Instance().Clear();
    fs::remove_all(dir);
}

}  // namespace
