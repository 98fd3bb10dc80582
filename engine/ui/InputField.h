#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A one-line text entry. A tap focuses it (it selects itself whatever its navigation); while
// focused it takes the frame's typed text, Backspace and Delete, Left, Right, Home and End;
// Enter ends the edit, Escape ends it and puts back the text it had when the edit began, and
// a tap elsewhere ends it too. Every change of the text raises onValueChanged; the end of an
// edit raises onEndEdit. Typed and assigned text alike pass the content type's filter and the
// character limit (counted in code points; 0 = none). A line longer than the text's box scrolls
// sideways to keep the caret in view; give the text a masked parent to clip what lies outside.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
public:
    enum class ContentType : uint8_t { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    InputField() = default;
    InputField(const InputField&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<InputField>(*this);
    }
    void OnCloned(const CloneMap& map) override;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    bool readOnly = false;
    Color caretColor{0.196f, 0.196f, 0.196f, 1};
    float caretWidth = 2;
    float caretBlinkRate = 0.85f;  // blinks per second
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // In code points from the start.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

private:
    void Set(std::string value, bool notify);
    // The code point if it may be inserted at `position` of `current`, else 0.
    uint32_t Validate(const std::string& current, int position, uint32_t cp) const;
    std::string Filter(const std::string& value) const;
    void Insert(uint32_t cp);
    void Erase(int from, int count);
    void EndEdit(bool cancelled);
    void UpdateDisplay();
    void UpdateCaret();
    void ScrollToCaret();
    int CaretFromPoint(Vec2 screen) const;

    std::string text_;
    std::string original_;
    int caret_ = 0;
    bool focused_ = false;
    double blinkStart_ = 0;
    Ref<Image> caretImage_;
    float scroll_ = 0;  // how far the text is moved left inside its box
    bool scrollBase_ = false;
    Vec2 baseOffsetMin_;
    Vec2 baseOffsetMax_;
};

// UTF-8 helpers for text entry.
int CodePointCount(std::string_view s);
std::size_t ByteOffsetOfCodePoint(std::string_view s, int index);
void AppendUtf8(std::string& out, uint32_t cp);

}  // namespace engine
