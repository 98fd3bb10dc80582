/*
 * Runs the editing of a text field: gaining focus, applying a frame's keys, filtering text and
 * placing the caret. Assigned text goes through Filter and typed text through Insert, and both
 * rely on Validate for each code point. The caret is counted in code points while the string holds
 * UTF-8 bytes, so edits and measurements convert through ByteOffsetOfCodePoint. ActivateInputField
 * opens an edit and remembers the text; EndEdit closes it, whether by key, deselection or
 * disabling. LateUpdate then scrolls the text before it places the caret.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"

namespace engine {

// DecodeUtf8 moves i past the bytes it reads, which is what advances this loop and the one below.
int CodePointCount(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        DecodeUtf8(s, i);
        ++n;
    }
    return n;
}

// An index past the last code point gives the end of the string. In "é5", index 1 is byte 2.
std::size_t ByteOffsetOfCodePoint(std::string_view s, int index) {
    std::size_t i = 0;
    for (int k = 0; k < index && i < s.size(); ++k)
        DecodeUtf8(s, i);
    return i;
}

// The lead byte tells the length and each later byte carries six bits: 0xE9 becomes C3 A9, and
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
    // The copied reference still names the source's caret; once it is cleared, UpdateCaret makes
    // one for the clone when it is focused.
    caretImage_.Reset();
}

uint32_t InputField::Validate(const std::string& current, int position, uint32_t cp) const {
    // Refusing control characters keeps line breaks and tabs out of the one-line text. It also
    // refuses code point 0, which leaves 0 free to mean "rejected".
    if (cp < 0x20 || cp == 0x7F)
        return 0;
    if (characterLimit > 0 && CodePointCount(current) >= characterLimit)
        return 0;
    const bool digit = cp >= '0' && cp <= '9';
    const bool negativeAtStart =
        cp == '-' && position == 0 && (current.empty() || current[0] != '-');
    switch (contentType) {
        case ContentType::Standard:
            return cp;
        case ContentType::IntegerNumber:
            return digit || negativeAtStart ? cp : 0;
        case ContentType::DecimalNumber: {
            if (digit || negativeAtStart)
                return cp;
            // Point and comma share one allowance, so "1.2,3" is filtered to "1.23".
            const bool hasPoint = current.find_first_of(".,") != std::string::npos;
            return (cp == '.' || cp == ',') && !hasPoint ? cp : 0;
        }
        case ContentType::Alphanumeric: {
            const bool letter = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
            return digit || letter ? cp : 0;
        }
    }
    return 0;
}

// Validates against the output built so far, as if the value were typed. A rejected character does
// not advance the position: for an integer, "a-5" gives "-5", because the minus is still first. A
// limit of 3 cuts "abcdef" to "abc".
std::string InputField::Filter(const std::string& value) const {
    std::string out;
    int position = 0;
    for (std::size_t i = 0; i < value.size();) {
        const uint32_t cp = Validate(out, position, DecodeUtf8(value, i));
        if (cp != 0) {
            AppendUtf8(out, cp);
            ++position;
        }
    }
    return out;
}

void InputField::Set(std::string value, bool notify) {
    std::string filtered = Filter(value);
    // Text that comes out of the filter unchanged raises no event and leaves the caret where it
    // is.
    if (filtered == text_)
        return;
    text_ = std::move(filtered);
    // An edit in progress keeps its caret, pulled back if the text got shorter; otherwise the
    // caret goes to the end.
    caret_ = std::min(caret_, CodePointCount(text_));
    if (!focused_)
        caret_ = CodePointCount(text_);
    UpdateDisplay();
    if (notify)
        onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = Clamp(position, 0, CodePointCount(text_));
    blinkStart_ = Time::unscaledTimeAsDouble();
}

void InputField::ActivateInputField() {
    if (focused_ || readOnly || !IsInteractable())
        return;
    // Set before the selection changes, so a nested call to this method returns at the check above
    // and cannot overwrite original_.
    focused_ = true;
    original_ = text_;
    caret_ = CodePointCount(text_);
    blinkStart_ = Time::unscaledTimeAsDouble();
    if (EventSystem::Current().currentSelectedGameObject() != &gameObject())
        EventSystem::Current().SetSelectedGameObject(&gameObject());
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    EndEdit(false);
}

void InputField::EndEdit(bool cancelled) {
    if (!focused_)
        return;
    // Cleared first, so that an OnDeselect or a listener calling back from the lines below finds
    // the edit already over and onEndEdit is raised once. On a cancel, putting the old text back
    // raises onValueChanged before onEndEdit if the text had changed.
    focused_ = false;
    if (cancelled)
        SetText(original_);
    UpdateCaret();
    onEndEdit.Invoke(text_);
    // The selection is dropped only if it is still this object; one that has already moved
    // elsewhere stays.
    if (EventSystem::Current().currentSelectedGameObject() == &gameObject())
        EventSystem::Current().SetSelectedGameObject(nullptr);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateDisplay();
}

void InputField::OnDisable() {
    EndEdit(false);
    Selectable::OnDisable();
}

// Changes only the text and the caret. OnUpdateSelected refreshes the display and raises the event
// once for all of a frame's edits.
void InputField::Insert(uint32_t cp) {
    const uint32_t ok = Validate(text_, caret_, cp);
    if (ok == 0)
        return;
    std::string piece;
    AppendUtf8(piece, ok);
    text_.insert(ByteOffsetOfCodePoint(text_, caret_), piece);
    ++caret_;
}

void InputField::Erase(int from, int count) {
    const std::size_t a = ByteOffsetOfCodePoint(text_, from);
    const std::size_t b = ByteOffsetOfCodePoint(text_, from + count);
    text_.erase(a, b - a);
}

// Applies a frame in a fixed order: typed text, deletions, caret moves, then Escape or Enter.
// Characters typed in the same frame as Enter are therefore part of the submitted text, and
// onValueChanged comes before onSubmit and onEndEdit.
void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!focused_)
        return;
    e.Use();
    if (e.input == nullptr)
        return;
    const Input& in = *e.input;
    const std::string before = text_;
    const int caretBefore = caret_;
    const std::string& typed = in.TextThisFrame();
    for (std::size_t i = 0; i < typed.size();)
        Insert(DecodeUtf8(typed, i));
    if (in.KeyRepeated(Key::Backspace) && caret_ > 0) {
        Erase(caret_ - 1, 1);
        --caret_;
    }
    if (in.KeyRepeated(Key::Delete) && caret_ < CodePointCount(text_))
        Erase(caret_, 1);
    if (in.KeyRepeated(Key::Left))
        caret_ = std::max(0, caret_ - 1);
    if (in.KeyRepeated(Key::Right))
        caret_ = std::min(CodePointCount(text_), caret_ + 1);
    if (in.GetKeyDown(Key::Home))
        caret_ = 0;
    if (in.GetKeyDown(Key::End))
        caret_ = CodePointCount(text_);
    if (caret_ != caretBefore)
        blinkStart_ = Time::unscaledTimeAsDouble();
    // Compares the result and not the keys: a character typed and erased within one frame raises
    // nothing.
    if (text_ != before) {
        UpdateDisplay();
        onValueChanged.Invoke(text_);
    }
    if (in.GetKeyDown(Key::Escape)) {
        EndEdit(true);
    } else if (in.GetKeyDown(Key::Enter) || in.GetKeyDown(Key::KeypadEnter)) {
        onSubmit.Invoke(text_);
        EndEdit(false);
    }
}

void InputField::OnSubmit(BaseEventData& e) {
    // Enter on a selected field that is not being edited starts editing.
    if (!focused_)
        ActivateInputField();
    e.Use();
}

void InputField::OnDeselect(BaseEventData& e) {
    EndEdit(false);
    Selectable::OnDeselect(e);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable() || readOnly)
        return;
    EventSystem::Current().SetSelectedGameObject(&gameObject());
    ActivateInputField();
    // Must follow the activation, which puts the caret at the end. In a field already being
    // edited, the activation returns early and the press only moves the caret.
    SetCaretPosition(CaretFromPoint(e.position));
}

void InputField::OnPointerClick(PointerEventData&) {}

int InputField::CaretFromPoint(Vec2 screen) const {
    const Text* t = textComponent.get();
    const RectTransform* rt = t != nullptr ? t->rectTransform() : nullptr;
    if (rt == nullptr || text_.empty())
        return CodePointCount(text_);
    Vec2 local;
    if (!ScreenPointToLocalPoint(*rt, screen, nullptr, local))
        return CodePointCount(text_);
    const TextLayout& layout = t->Layout();
    if (layout.Lines().empty())
        return CodePointCount(text_);
    // Distance from the start of the first line, wherever alignment puts it in the box. Scrolling
    // needs no term here, since it moves the text's own rectangle.
    const float x = local.x - rt->rect().x - layout.Lines()[0].origin.x;
    const FontProvider& font = t->activeFont();
    const int n = CodePointCount(text_);
    // The boundary nearest to the point.
    float previous = 0;
    for (int k = 1; k <= n; ++k) {
        const float w =
            font.Measure(std::string_view(text_).substr(0, ByteOffsetOfCodePoint(text_, k)),
                         layout.FontSize(), t->style());
        // Halfway between two boundaries decides. With boundaries at 0, 10 and 30, an x of 18 is
        // below (10 + 30) / 2 = 20, so the caret goes after the first character.
        if (x < (previous + w) * 0.5f)
            return k - 1;
        previous = w;
    }
    return n;
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.get())
        t->text = text_;
    if (Graphic* p = placeholder.get())
        p->SetEnabled(text_.empty());
    ScrollToCaret();
}

void InputField::UpdateCaret() {
    Text* t = textComponent.get();
    if (t == nullptr)
        return;
    Image* caret = caretImage_.get();
    if (caret == nullptr) {
        // The caret object is made at the first focus, as a child of the text, so it moves along
        // when the text scrolls.
        if (!focused_)
            return;
        RectTransform& rt = RectTransform::Create("Caret", &t->gameObject());
        caret = &rt.gameObject().AddComponent<Image>();
        // Keeps the caret from taking presses meant for the field.
        caret->raycastTarget = false;
        caretImage_.Reset(caret);
    }
    // At 0.85 blinks per second a period lasts about 1.18 s, with the caret shown in its first
    // half. Resetting blinkStart_ thus shows it at once after a move, and a rate of 0 or less
    // keeps it lit.
    const double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0;
    const double phase =
        period > 0 ? std::fmod(Time::unscaledTimeAsDouble() - blinkStart_, period) : 0;
    const bool visible = focused_ && (period == 0 || phase < period * 0.5);
    caret->SetEnabled(visible);
    if (!visible)
        return;
    caret->color = caretColor;
    // Beside the character before the caret, on the first line.
    const TextLayout& layout = t->Layout();
    const Rect r = t->rectTransform()->rect();
    const FontProvider& font = t->activeFont();
    const int size = layout.FontSize();
    const float advance = font.Measure(
        std::string_view(text_).substr(0, ByteOffsetOfCodePoint(text_, caret_)), size, t->style());
    float lineX = 0;
    float baseline = 0;
    if (!layout.Lines().empty()) {
        lineX = layout.Lines()[0].origin.x;
        baseline = layout.Lines()[0].origin.y;
    } else {
        // An empty text may have no line to stand beside, so the line's place is worked out from
        // the alignment, read as row * 3 + column from the top left. Value 4 is the middle: in a
        // height of 40 with a line height of 20, the line's top is at (40 + 20) / 2 = 30.
        const int col = static_cast<int>(t->alignment) % 3;
        const int row = static_cast<int>(t->alignment) / 3;
        lineX = col == 0 ? 0 : (col == 1 ? r.width * 0.5f : r.width);
        const float lh = font.LineHeight(size, t->style());
        const float top = row == 0 ? r.height : (row == 1 ? (r.height + lh) * 0.5f : lh);
        baseline = top - font.Ascent(size, t->style());
    }
    const float lineHeight = font.LineHeight(size, t->style());
    const float top = baseline + font.Ascent(size, t->style());
    const float caretX = lineX + advance - caretWidth * 0.5f;
    RectTransform* crt = caret->rectTransform();
    // Anchored to the text's bottom-left corner, from which the line positions are measured, with
    // the pivot at the caret's own top-left.
    crt->SetAnchors({0, 0}, {0, 0});
    crt->SetPivot({0, 1});
    crt->SetSizeDelta({caretWidth, lineHeight});
    crt->SetAnchoredPosition({caretX, top});
}

void InputField::ScrollToCaret() {
    Text* t = textComponent.get();
    RectTransform* rt = t != nullptr ? t->rectTransform() : nullptr;
    if (rt == nullptr)
        return;
    // The unscrolled offsets are taken once, before the first shift. Later positions are computed
    // from them, so shifts do not add up.
    if (!scrollBase_) {
        scrollBase_ = true;
        baseOffsetMin_ = rt->offsetMin();
        baseOffsetMax_ = rt->offsetMax();
    }
    // The text box stays as authored; only where the text starts inside it moves, by whole
    // characters' advances, so that the caret is always in view.
    const float view = rt->rect().width;
    const FontProvider& font = t->activeFont();
    const int size = t->Layout().FontSize();
    const float advance = font.Measure(
        std::string_view(text_).substr(0, ByteOffsetOfCodePoint(text_, caret_)), size, t->style());
    const float whole = font.Measure(text_, size, t->style());
    // Room is kept for the caret's width. With a view of 100 and a caret of 2, an advance of 120
    // scrolls by 22; moving back to an advance of 10 lowers the scroll to 10.
    const float room = std::max(0.0f, view - caretWidth);
    if (advance - scroll_ > room)
        scroll_ = advance - room;
    if (advance < scroll_)
        scroll_ = advance;
    // After deletions this pulls the text back to the right, and to 0 once it all fits.
    scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, whole - room));
    const Vec2 shift{-scroll_, 0};
    if (rt->offsetMin() != baseOffsetMin_ + shift) {
        // Both edges move by the same amount, so the box keeps its width and the next call
        // measures the same view.
        rt->SetOffsetMin(baseOffsetMin_ + shift);
        rt->SetOffsetMax(baseOffsetMax_ + shift);
    }
}

void InputField::LateUpdate() {
    // Caret keys do not go through UpdateDisplay unless the text changes, so the scroll is brought
    // up to date here.
    if (focused_)
        ScrollToCaret();
    if (focused_ || caretImage_)
        UpdateCaret();
}

}  // namespace engine
