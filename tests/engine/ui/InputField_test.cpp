/*
 * Types, taps and presses keys on an input field and checks its text, caret, events and scrolling.
 * The fixture builds a box with a text and a placeholder child, and its listeners record edits in
 * changes and finished edits in ends. Typed text reaches the field just while it is focused, so
 * tests call Focus before Type. Several tests continue from the text an earlier step left, which
 * makes the order of their steps part of the expected values.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

using uitest::UiScene;

class InputFieldTest : public ::testing::Test {
public:
    UiScene ui;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, ends;

    void SetUp() override {
        Image& box = UiScene::ImageBox("Amount", ui.root(), 100, 100, 300, 50);
        field = &box.gameObject().AddComponent<InputField>();
        field->navigation = NavigationMode::None;
        RectTransform& textRect = RectTransform::Create("Text", &box.gameObject());
        textRect.Stretch();
        shown = &textRect.gameObject().AddComponent<Text>();
        // The text and the placeholder both cover the box, so each has to let taps through to the
        // field.
        shown->raycastTarget = false;
        shown->fontSize = 20;
        RectTransform& hintRect = RectTransform::Create("Placeholder", &box.gameObject());
        hintRect.Stretch();
        hint = &hintRect.gameObject().AddComponent<Text>();
        hint->text = "Jumlah";
        hint->raycastTarget = false;
        field->textComponent.Reset(shown);
        field->placeholder.Reset(hint);
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        ui.Frame();
    }
    // The box spans 100 to 400 across and 100 to 150 down, so this taps 10 units from its right
    // edge. For a short text that puts the caret at the end, and typing appends.
    void Focus() { ui.Tap(ui.At(390, 125)); }
    // Sends the whole string at once, so the field sees it in one frame and reports one change:
    // "25" is a single entry, not "2" and then "25".
    void Type(const std::string& s) {
        ui.input.InjectText(s);
        ui.Frame();
    }
};

TEST_F(InputFieldTest, ContentTypeAndLimitFilterTypedText) {
    // A minus counts just at the front, so "-5-" keeps "-5", and a decimal keeps its first comma,
    // so "1,5,2" becomes "1,52". The limit counts characters, not bytes: in the last row the
    // accented letters take two bytes each, and three characters come to five bytes.
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    } cases[] = {
        {InputField::ContentType::Standard, 0, "Nasi goreng!", "Nasi goreng!"},
        {InputField::ContentType::IntegerNumber, 0, "12a3.4", "1234"},
        {InputField::ContentType::IntegerNumber, 0, "-5-", "-5"},
        {InputField::ContentType::IntegerNumber, 12, "1234567890123456", "123456789012"},
        {InputField::ContentType::DecimalNumber, 0, "1,5,2", "1,52"},
        {InputField::ContentType::Alphanumeric, 0, "ab c_9", "abc9"},
        {InputField::ContentType::Standard, 3, "\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9"},
    };
    for (const Case& c : cases) {
        // Cleared before the new type and limit are set, so no text from the previous case is left
        // in front of what is typed.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        Focus();
        ASSERT_TRUE(field->isFocused());
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.typed;
        EXPECT_EQ(shown->text, c.expected);
        // The edit is ended before the text is assigned, so the next check sees the filter on
        // assignment alone, and the next case can focus anew.
        field->DeactivateInputField();
        // Assigned text passes the same filter.
        field->SetTextWithoutNotify(c.typed);
        EXPECT_EQ(field->text(), c.expected) << "assigned " << c.typed;
    }
}

TEST_F(InputFieldTest, EditingRaisesChangesEndsOnEnterAndEscapePutsTheTextBack) {
    field->contentType = InputField::ContentType::IntegerNumber;
    EXPECT_TRUE(hint->enabled());
    Focus();
    Type("25");
    EXPECT_FALSE(hint->enabled()) << "the placeholder hides once there is text";
    ui.Key(Key::Backspace);
    Type("0");
    // Backspace turns "25" into "2" and the typed zero makes it "20", with one event for each
    // step.
    EXPECT_EQ(changes, (std::vector<std::string>{"25", "2", "20"}));
    ui.Key(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"20"}));
    EXPECT_EQ(EventSystem::Current().currentSelectedGameObject(), nullptr);

    Focus();
    Type("99");
    ui.Key(Key::Escape);
    // Escape goes back to the text as it was when this edit began, "20", and not to an empty
    // field.
    EXPECT_EQ(field->text(), "20");
    EXPECT_EQ(ends.back(), "20");

    Focus();
    Type("5");
    ui.Tap(ui.At(1000, 800));  // elsewhere
    EXPECT_FALSE(field->isFocused());
    // The "5" was appended to the restored "20", and leaving the field by tapping elsewhere keeps
    // the edit, unlike Escape.
    EXPECT_EQ(ends.back(), "205");
    Type("7");
    EXPECT_EQ(field->text(), "205") << "typing without focus changes nothing";
}

TEST_F(InputFieldTest, CaretMovesWithKeysAndTapsAndTheCaretIsDrawn) {
    Focus();
    Type("abcd");
    EXPECT_EQ(field->caretPosition(), 4);
    ui.Key(Key::Left);
    ui.Key(Key::Left);
    // Two steps left from 4 put the caret at 2, so the X goes between b and c.
    Type("X");
    EXPECT_EQ(field->text(), "abXcd");
    ui.Key(Key::Home);
    // Delete removes the letter after the caret, so from the start of the line it takes the a.
    ui.Key(Key::Delete);
    EXPECT_EQ(field->text(), "bXcd");
    // FakeFont at 20: 10 units a letter; a tap 12 units in lands after the first letter.
    field->DeactivateInputField();
    // The box begins at 100, so the tap is 12 units in, and 12 / 10 = 1.2 is nearest to the gap
    // after the first letter.
    ui.Tap(ui.At(112, 125));
    EXPECT_EQ(field->caretPosition(), 1);
    GameObject* caret = shown->gameObject().FindChild("Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->GetComponent<Image>()->enabled());
    // The caret lies over the text, so it must not catch taps meant for the field.
    EXPECT_FALSE(caret->GetComponent<Image>()->raycastTarget);
    ASSERT_TRUE(field->isFocused());
    field->SetInteractable(false);
    EXPECT_FALSE(field->isFocused()) << "locking a field ends its edit";
    EXPECT_EQ(ends.back(), "bXcd");
}

TEST_F(InputFieldTest, ReadOnlyOrLockedFieldsDoNotFocus) {
    field->readOnly = true;
    Focus();
    EXPECT_FALSE(field->isFocused());
    // Taken back so that the second half tests the locked state alone.
    field->readOnly = false;
    field->SetInteractable(false);
    Focus();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, ALongLineScrollsToKeepTheCaretInsideTheBox) {
    // The box is 300 wide; at size 20 the fake font advances 10 per character.
    const Vec2 base = shown->rectTransform()->offsetMin();
    Focus();
    Type(std::string(60, 'x'));  // 600 wide: twice the box
    const float start = shown->rectTransform()->offsetMin().x - base.x;
    EXPECT_LT(start, -290.0f) << "the text moved left";
    // Wherever the caret is, it lies inside the box.
    auto caretInside = [&] {
        // The text's shift plus 10 units for each character before the caret gives its place in
        // the box: after 60 letters, a shift of about -300 and 600 make 300, the right edge. start
        // is read once, so this holds just until the text scrolls again.
        const float caretX = start + 10.0f * static_cast<float>(field->caretPosition());
        return caretX >= -0.5f && caretX <= 300.5f;
    };
    EXPECT_TRUE(caretInside()) << start;
    // The text is stretched over the box, so a zero size delta means that both of its edges moved
    // by the same amount.
    EXPECT_FLOAT_EQ(shown->rectTransform()->sizeDelta().x, 0.0f) << "the box keeps its size";
    ui.input.InjectKey(Key::Home, true);
    ui.Frame();
    ui.input.InjectKey(Key::Home, false);
    ui.Frame();
    EXPECT_EQ(field->caretPosition(), 0);
    EXPECT_FLOAT_EQ(shown->rectTransform()->offsetMin().x, base.x) << "back at the start";
    // A short text never moves.
    field->SetText("pendek");
    ui.input.InjectKey(Key::End, true);
    ui.Frame();
    ui.input.InjectKey(Key::End, false);
    ui.Frame();
    // Six letters take 60 of the 300 units, so even with the caret at the end there is nothing to
    // scroll.
    EXPECT_FLOAT_EQ(shown->rectTransform()->offsetMin().x, base.x);
    // changes and ends are declared after ui and so are destroyed before it; an edit that ended
    // only as the scene went down would have its listener write to a vector that is already gone.
    field->DeactivateInputField();  // before the fixture's records go
}

}  // namespace
}  // namespace engine
