/*
 * Builds the option list from scratch when it opens and destroys it when it closes, so edits to
 * the options or style reach the list only at the next opening. A click or submit leads to Show,
 * which creates a full-screen catcher under the root canvas and a list with one button per option
 * under this object. Those buttons call back into Hide or Pick, and a pick goes through Set, which
 * clamps the index, updates the caption and then notifies listeners. list_ and blocker_ are set
 * and cleared as a pair, and list_ alone decides whether the dropdown counts as open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiQueries.h"

namespace engine {

namespace {
constexpr int kListOrder = 30000;  // over every canvas the game makes
}

// The open list, its catcher and the onValueChanged listeners are left out, so a clone starts
// closed and without listeners.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      options(other.options),
      captionText(other.captionText),
      captionImage(other.captionImage),
      style(other.style),
      value_(other.value_) {}

void Dropdown::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(captionText);
    map.Remap(captionImage);
}

void Dropdown::Set(int v, bool notify) {
    const int clamped =
        options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // The comparison uses the clamped index: with 3 options and value 2, Set(7) becomes 2 and
    // sends no event. The caption is still refreshed, because the option's text or image may have
    // changed.
    if (clamped == value_) {
        RefreshShownValue();
        return;
    }
    value_ = clamped;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options.push_back({t, nullptr});
    RefreshShownValue();
}

// Drops back to index 0 without telling the listeners, whatever was picked before.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and can shrink without value_ following, so the index is checked here. Out
    // of range, the caption goes blank.
    const OptionData* o =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.get())
        t->text = o != nullptr ? o->text : std::string();
    if (Image* i = captionImage.get()) {
        i->sprite = o != nullptr ? o->image : nullptr;
        i->SetEnabled(i->sprite != nullptr);
    }
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || !isActiveAndEnabled())
        return;
    RectTransform& self = RectTransform::Of(gameObject());
    Canvas* root = self.rootCanvas();
    if (root == nullptr)
        return;
    const float ownHeight = self.rect().height;
    const float itemHeight = style.itemHeight > 0 ? style.itemHeight : ownHeight;
    const int count = static_cast<int>(options.size());
    // At least one row, even with no options. With 10 options, a limit of 6, rows of 30 and
    // padding of 4, the list is 6 * 30 + 2 * 4 = 188 units high.
    const int visible = std::max(1, std::min(count, std::max(1, style.maxVisibleItems)));
    const float listHeight = visible * itemHeight + 2 * style.padding;

    // A full-screen catcher just under the list: a tap outside closes the list.
    RectTransform& blocker = RectTransform::Create("Blocker", &root->gameObject());
    blocker.Stretch();
    Canvas& bc = blocker.gameObject().AddComponent<Canvas>();
    bc.overrideSorting = true;
    bc.sortingOrder = kListOrder - 1;
    blocker.gameObject().AddComponent<GraphicRaycaster>();
    // Fully transparent, but it gives the raycast something to hit over the whole canvas.
    blocker.gameObject().AddComponent<Image>().color = Color::Clear();
    blocker.gameObject().AddComponent<Button>().onClick.AddListener([this] { Hide(); });
    blocker_.Reset(&blocker.gameObject());

    RectTransform& list = RectTransform::Create("Dropdown List", &gameObject());
    Canvas& lc = list.gameObject().AddComponent<Canvas>();
    lc.overrideSorting = true;
    lc.sortingOrder = kListOrder;
    list.gameObject().AddComponent<GraphicRaycaster>();
    Image& bg = list.gameObject().AddComponent<Image>();
    bg.color = style.listColor;
    if (style.background) {
        bg.sprite = style.background;
        bg.type = ImageType::Sliced;
    }
    // Anchored to the control's bottom edge with the pivot at the list's top, so the list hangs
    // down at the control's width.
    list.SetAnchors({0, 0}, {1, 0});
    list.SetPivot({0.5f, 1});
    list.SetSizeDelta({0, listHeight});
    list.SetAnchoredPosition({0, 0});
    // No room below on the screen: open upwards.
    const Rect below = ScreenRect(list);
    // Measured only after the list is placed, since the test needs its real position on the
    // screen. Room above is not checked.
    if (below.yMin() < 0) {
        list.SetAnchors({0, 1}, {1, 1});
        list.SetPivot({0.5f, 0});
        list.SetAnchoredPosition({0, 0});
    }
    list_.Reset(&list.gameObject());

    RectTransform& viewport = RectTransform::Create("Viewport", &list.gameObject());
    viewport.Stretch();
    viewport.SetOffsetMin({style.padding, style.padding});
    viewport.SetOffsetMax({-style.padding, -style.padding});
    viewport.gameObject().AddComponent<RectMask>();
    RectTransform& content = RectTransform::Create("Content", &viewport.gameObject());
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, count * itemHeight});
    content.SetAnchoredPosition({0, 0});
    // The content is as high as all the rows together, so scrolling is added only when some of
    // them don't fit.
    if (count > visible) {
        ScrollRect& scroll = list.gameObject().AddComponent<ScrollRect>();
        scroll.viewport.Reset(&viewport);
        scroll.content.Reset(&content);
    }

    for (int i = 0; i < count; ++i) {
        RectTransform& item = RectTransform::Create(
            "Item " + std::to_string(i) + ": " + options[i].text, &content.gameObject());
        item.SetAnchors({0, 1}, {1, 1});
        item.SetPivot({0.5f, 1});
        item.SetSizeDelta({0, itemHeight});
        // Rows stack down from the content's top: with a height of 30, item 2 sits at -60.
        item.SetAnchoredPosition({0, -i * itemHeight});
        Image& itemBg = item.gameObject().AddComponent<Image>();
        itemBg.color = i == value_ ? style.selectedItemColor : style.itemColor;
        Button& b = item.gameObject().AddComponent<Button>();
        b.navigation = NavigationMode::None;
        b.onClick.AddListener([this, i] { Pick(i); });
        RectTransform& label = RectTransform::Create("Item Label", &item.gameObject());
        label.Stretch();
        label.SetOffsetMin({10, 0});
        label.SetOffsetMax({-10, 0});
        Text& t = label.gameObject().AddComponent<Text>();
        t.text = options[i].text;
        t.font = style.font;
        t.fontSize = style.fontSize;
        t.color = style.itemTextColor;
        t.alignment = TextAnchor::MiddleLeft;
        t.raycastTarget = false;
        t.horizontalOverflow = HorizontalWrapMode::Overflow;
    }
}

void Dropdown::Pick(int index) {
    // Closes first, so listeners called by SetValue find the dropdown closed.
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    if (GameObject* l = list_.get())
        Destroy(l);
    if (GameObject* b = blocker_.get())
        Destroy(b);
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::OnDisable() {
    // The catcher hangs under the root canvas, not under this object, so it would stay behind and
    // keep taking taps if it weren't removed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0)
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnSubmit(BaseEventData& e) {
    Show();
    e.Use();
}

void Dropdown::OnCancel(BaseEventData& e) {
    // Tested before Hide, which clears list_. With no list open, the event stays unused.
    if (IsExpanded())
        e.Use();
    Hide();
}

}  // namespace engine
