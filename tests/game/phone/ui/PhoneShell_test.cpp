#include "game/phone/ui/PhoneShell.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/core/ui/PhoneScreen.h"
#include "tests/game/core/ui/KitScene.h"

namespace {

using engine::GameObject;
using kv::PhoneShell;

struct Shell {
    // The callbacks capture this, so a Shell has to stay where it was built and must not be copied
    // or moved.
    Shell() {
        bag = &kv::PhoneScreen::Centered("Inventory", kit.safe(), {-140, -6}, {108, 108});
        PhoneShell::Actions actions;
        actions.open = [this] { ++opened; };
        // The shell only reports that it wants to close; hiding it is the owner's job, done here.
        // The shell pointer is still empty at this point but is set before any tap can call this.
        actions.close = [this] {
            ++closed;
            shell->Hide();
        };
        // Every action gets the same fixed answer, so these tests need no game session.
        actions.run = [](const kv::LifeAction&) { return kv::LifeActionResult{true, true, {}}; };
        shell = std::make_unique<PhoneShell>(*bag, std::move(actions), nullptr, "GamePlay");
    }
    GameObject* Layer(const char* name) { return kit.eng().scenes().activeScene()->Find(name); }
    std::string Text(const char* layer, const std::string& path) {
        // A missing text reads as "<missing>" and fails the comparison instead of crashing. The
        // layer itself must exist, for its pointer is not checked.
        GameObject* g = Layer(layer)->Find("Safe Area/Panel/" + path);
        return g ? g->GetComponent<engine::Text>()->text : "<missing>";
    }

    // Declared before the shell so that it is destroyed after it: the shell's objects live in this
    // kit's scene.
    kvtest::KitScene kit;
    engine::RectTransform* bag = nullptr;
    std::unique_ptr<PhoneShell> shell;
    int opened = 0;
    int closed = 0;
};

TEST(PhoneShellTest, LauncherStandsAboveTheBagAndOpensThePhone) {
    Shell s;
    GameObject* launcher = s.shell->Launcher();
    ASSERT_NE(launcher, nullptr);
    EXPECT_FALSE(launcher->activeSelf());
    s.shell->SetLauncherVisible(true);
    // The frame runs before the rectangles are measured and the launcher is tapped.
    s.kit.Frame();
    const engine::Rect bag = engine::ScreenRect(*s.bag);
    const engine::Rect button = engine::ScreenRectOf(*launcher);
    EXPECT_NEAR(button.center().x, bag.center().x, 1e-3);
    EXPECT_NEAR(button.center().y, bag.center().y + 99, 1e-3);
    s.kit.Tap(*launcher);
    EXPECT_EQ(s.opened, 1);
}

TEST(PhoneShellTest, UnreadBadgeShowsOnlyAboveZero) {
    Shell s;
    GameObject* badge = s.shell->Launcher()->Find("Unread Messages");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->activeSelf());
    s.shell->SetUnreadMessages(12);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->Find("Count")->GetComponent<engine::Text>()->text, "12");
    // Back to zero after 12, to show that the badge is also hidden again and not merely hidden at
    // the start.
    s.shell->SetUnreadMessages(0);
    EXPECT_FALSE(badge->activeSelf());
}

TEST(PhoneShellTest, WithoutAPhoneOpeningShowsTheNoticeAndItsButtonCloses) {
    Shell s;
    // A new life owns no phone, which is what leads Open to the notice and not to the device.
    kv::RentalGameState state;
    s.shell->Open(state, 0, "");
    EXPECT_FALSE(s.shell->IsDeviceOpen());
    EXPECT_EQ(s.Text(PhoneShell::NoticeLayer, "Title"), "Belum punya HP");
    EXPECT_EQ(s.Text(PhoneShell::NoticeLayer, "Message"), "Beli HP dulu di Konter HP.");
    s.kit.Frame();
    // The tap travels the whole way: the button calls the close action, which counts it and hides
    // the shell, and the notice goes with it.
    s.kit.Tap(*s.Layer(PhoneShell::NoticeLayer)->Find("Safe Area/Panel/Dismiss"));
    EXPECT_EQ(s.closed, 1);
    EXPECT_FALSE(s.Layer(PhoneShell::NoticeLayer)->activeSelf());
}

TEST(PhoneShellTest, ChargeMenuOffersOnlyWhatIsNear) {
    struct Case {
        bool place, motor;
        float motorTop;  // of the motorbike button in the panel, when shown
    };
    // With both choices the motorbike button stands at 150; without the place it moves up to 74,
    // so no gap is left. The third row's 0 is not read, as its button is hidden.
    for (Case c : {Case{true, true, 150}, Case{false, true, 74}, Case{true, false, 0}}) {
        Shell s;
        int atPlace = 0, onMotor = 0;
        // An empty function means that this way of charging is not near, and its button is then
        // hidden.
        std::function<void()> place, motor;
        if (c.place)
            place = [&] { ++atPlace; };
        if (c.motor)
            motor = [&] { ++onMotor; };
        s.shell->ShowCharging(42, "Numpang Cas di Konter HP", place, motor);
        EXPECT_EQ(s.Text(PhoneShell::ChargeLayer, "Title"), "Cas HP · 42%");
        GameObject* panel = s.Layer(PhoneShell::ChargeLayer)->Find("Safe Area/Panel");
        GameObject* atLocation = panel->Find("Charge at Location");
        GameObject* onBike = panel->Find("Charge on Motor");
        EXPECT_EQ(atLocation->activeSelf(), c.place);
        EXPECT_EQ(onBike->activeSelf(), c.motor);
        if (c.motor) {
            // Positions below the panel's top are negative, so the sign is turned to compare with
            // a distance downwards.
            EXPECT_FLOAT_EQ(-engine::RectTransform::Find(*onBike)->anchoredPosition().y,
                            c.motorTop);
        }
        s.kit.Frame();
        // With both buttons shown the motorbike's is tapped, and the place's count must stay 0;
        // this would catch the two callbacks being swapped.
        s.kit.Tap(*(c.motor ? onBike : atLocation));
        EXPECT_EQ(onMotor, c.motor ? 1 : 0);
        EXPECT_EQ(atPlace, c.motor ? 0 : 1);
    }
}

}  // namespace
