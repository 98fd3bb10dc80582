/*
 * Builds one screen with a working example of each basic control: buttons, a text field, a slider,
 * a toggle and a scrolling list. Each control has a label beside it, and its change handler writes
 * the new value there, so a script can read the outcome as text. The labels are written only by
 * handlers, so their starting texts have to match the controls' starting values by hand.
 */
#include "ControlsScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/UiBox.h"

namespace engine::testscenes {
namespace {

using kv_test::Box;

Text& Label(const std::string& name, GameObject& parent, float x, float y, float w, float h,
            const std::string& text, Color color = Color::White()) {
    Text& t = Box(name, parent, x, y, w, h).gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = 28;
    t.color = color;
    t.alignment = TextAnchor::MiddleLeft;
    t.raycastTarget = false;
    return t;
}

// The text stretched over its parent's rectangle.
Text& FillLabel(GameObject& parent, const std::string& text, TextAnchor alignment) {
    // Callers that need to find this object by name must rename it, since each one starts as
    // "Label".
    RectTransform& rt = RectTransform::Create("Label", &parent);
    rt.Stretch();
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = 30;
    t.fontStyle = FontStyleKind::Bold;
    t.color = kLabelColor;
    t.alignment = alignment;
    t.raycastTarget = false;
    return t;
}

// Rounds instead of cutting: 0.996 gives 100%, not 99%. In the default rounding mode a half goes
// to the even number, so 0.125 gives 12%.
std::string Percent(float value) {
    return std::to_string(static_cast<int>(std::nearbyint(value * 100.0f))) + "%";
}

Button& MakeButton(const std::string& name, GameObject& panel, float y, const std::string& text) {
    Image& image = Box(name, panel, 150, y, 300, 80).gameObject().AddComponent<Image>();
    image.color = kButtonColor;
    Button& button = image.gameObject().AddComponent<Button>();
    // The background image is also the graphic the button tints for its states. The label on top
    // ignores pointer rays, so a click on the words still reaches the button.
    button.targetGraphic.Reset(&image);
    button.navigation = NavigationMode::None;
    FillLabel(image.gameObject(), text, TextAnchor::MiddleCenter);
    return button;
}

void AddButtons(GameObject& panel) {
    Text& counter = Label("Counter", panel, 500, 50, 400, 80, "Hitungan: 0");
    Button& add = MakeButton("Tambah", panel, 50, "Tambah");
    // Handlers are copied when an event fires, so the count lives outside the handler.
    auto clicks = std::make_shared<int>(0);
    add.onClick.AddListener(
        [&counter, clicks] { counter.text = "Hitungan: " + std::to_string(++*clicks); });
    // Has no handler and cannot be pressed, so a click on it must leave the counter as it was.
    MakeButton("Terkunci", panel, 150, "Tambah Lagi").SetInteractable(false);
}

void AddInputField(GameObject& panel) {
    Image& box = Box("Nama", panel, 150, 250, 400, 60).gameObject().AddComponent<Image>();
    InputField& field = box.gameObject().AddComponent<InputField>();
    field.navigation = NavigationMode::None;
    field.characterLimit = 20;
    Text& shown = FillLabel(box.gameObject(), "", TextAnchor::MiddleLeft);
    // FillLabel gives both children the same name; renaming them makes the typed text and the hint
    // distinguishable by name.
    shown.gameObject().SetName("Text");
    Text& hint = FillLabel(box.gameObject(), "Nama kamu", TextAnchor::MiddleLeft);
    hint.gameObject().SetName("Placeholder");
    hint.color = Color{0.5f, 0.5f, 0.5f, 1};
    field.textComponent.Reset(&shown);
    field.placeholder.Reset(&hint);
    // The dots stay until the first change. Clearing the field afterwards leaves "Halo, " with
    // nothing behind it, not the dots.
    Text& greeting = Label("Greeting", panel, 600, 250, 500, 60, "Halo, ...");
    field.onValueChanged.AddListener(
        [&greeting](const std::string& name) { greeting.text = "Halo, " + name; });
}

void AddSlider(GameObject& panel) {
    RectTransform& root = Box("Volume", panel, 150, 350, 400, 40);
    root.gameObject().AddComponent<Image>().color = Color{0.3f, 0.3f, 0.35f, 1};
    Slider& slider = root.gameObject().AddComponent<Slider>();
    slider.navigation = NavigationMode::None;
    RectTransform& fillArea = RectTransform::Create("Fill Area", &root.gameObject());
    fillArea.Stretch();
    RectTransform& fill = RectTransform::Create("Fill", &fillArea.gameObject());
    // A zero size delta adds nothing to the anchors, so the bar is exactly as large as the part of
    // the area its anchors span.
    fill.SetSizeDelta({0, 0});
    fill.gameObject().AddComponent<Image>().color = Color{0.3f, 0.7f, 0.4f, 1};
    RectTransform& slide = RectTransform::Create("Handle Slide Area", &root.gameObject());
    slide.Stretch();
    RectTransform& handle = RectTransform::Create("Handle", &slide.gameObject());
    // With both anchors on the left edge, from bottom to top, the handle is 20 wide and as high as
    // its area.
    handle.SetSizeDelta({20, 0});
    handle.SetAnchors({0, 0}, {0, 1});
    handle.gameObject().AddComponent<Image>();
    slider.fillRect.Reset(&fill);
    slider.handleRect.Reset(&handle);
    // Set after the fill and handle are attached, and without an event. The label below therefore
    // starts with its own "50%" to agree with 0.5.
    slider.SetValueWithoutNotify(0.5f);
    Text& value = Label("VolumeValue", panel, 600, 340, 400, 60, "Volume: 50%");
    slider.onValueChanged.AddListener([&value](float v) { value.text = "Volume: " + Percent(v); });
}

void AddToggle(GameObject& panel) {
    Image& box = Box("Setuju", panel, 150, 430, 40, 40).gameObject().AddComponent<Image>();
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.navigation = NavigationMode::None;
    toggle.toggleTransition = Toggle::ToggleTransition::None;
    RectTransform& mark = RectTransform::Create("Checkmark", &box.gameObject());
    mark.Stretch();
    // On a stretched rectangle the size delta is added to the parent's size: 40 - 12 = 28, which
    // leaves a border of 6 on each side of the mark.
    mark.SetSizeDelta({-12, -12});
    Image& check = mark.gameObject().AddComponent<Image>();
    check.color = Color{0.2f, 0.6f, 0.3f, 1};
    // The mark lies over the box, so it lets pointer rays through to the toggle beneath.
    check.raycastTarget = false;
    toggle.graphic.Reset(&check);
    Text& value = Label("SetujuValue", panel, 210, 420, 400, 60, "Setuju: tidak");
    toggle.onValueChanged.AddListener(
        [&value](bool on) { value.text = std::string("Setuju: ") + (on ? "ya" : "tidak"); });
}

void AddScrollView(GameObject& panel) {
    Image& view = Box("Daftar", panel, 900, 50, 400, 300).gameObject().AddComponent<Image>();
    view.color = Color{0.1f, 0.1f, 0.12f, 1};
    // Clips the rows to the 300 high view; without it the rest of the list would be drawn over the
    // panel.
    view.gameObject().AddComponent<RectMask>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    // The list stops where the drag ends instead of gliding on, so the position does not depend on
    // how many frames follow.
    scroll.inertia = false;
    RectTransform& content = Box("Content", view.gameObject(), 0, 0, 400, 1000);
    // Anchored to the view's top edge across its full width. The size delta is set again
    // afterwards because its meaning changes with the anchors: 0 now means as wide as the view,
    // and 1000 is still the height.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetSizeDelta({0, 1000});
    // Twenty rows of 50 fill the content's height of 1000 exactly, the last starting at 950.
    // Changing the number or height of rows means changing that height too.
    for (int i = 0; i < 20; ++i) {
        Label("Baris " + std::to_string(i + 1), content.gameObject(), 20,
              static_cast<float>(i) * 50, 360, 50, "Baris " + std::to_string(i + 1));
    }
    scroll.content.Reset(&content);
    // The vertical position is 1 at the top and 0 at the bottom, so the list starts at 100%. It
    // can travel 1000 - 300 = 700 units; 350 down reads 50%.
    Text& value = Label("DaftarValue", panel, 900, 370, 400, 60, "Gulir: 100%");
    scroll.onValueChanged.AddListener(
        [&value](Vec2 position) { value.text = "Gulir: " + Percent(position.y); });
}

}  // namespace

// The sections do not depend on each other. Each places its controls at fixed panel coordinates,
// so a new one needs a free area.
void BuildControlsScene(Scene& scene) {
    GameObject& canvas = kv_test::ScreenCanvas(scene);
    Image& panel = kv_test::ScreenPanel(canvas, kPanelColor);
    AddButtons(panel.gameObject());
    AddInputField(panel.gameObject());
    AddSlider(panel.gameObject());
    AddToggle(panel.gameObject());
    AddScrollView(panel.gameObject());
}

}  // namespace engine::testscenes
