#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Picks one of its options. A tap opens a list of the options under the control (above it
// when there is no room below), drawn over everything; a tap on an option picks it and closes
// the list, a tap anywhere else only closes it. The caption shows the picked option.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };
    // How the list looks; sizes in canvas units (itemHeight 0: the control's own height).
    struct ListStyle {
        Color listColor{1, 1, 1, 1};
        Color itemColor{1, 1, 1, 1};
        Color selectedItemColor{0.85f, 0.85f, 0.85f, 1};
        Color itemTextColor{0.196f, 0.196f, 0.196f, 1};
        const FontProvider* font = nullptr;
        int fontSize = 20;
        float itemHeight = 0;
        float padding = 4;
        int maxVisibleItems = 6;  // more scroll
        SpritePtr background;     // drawn sliced when set
    };

    Dropdown() = default;
    Dropdown(const Dropdown& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Dropdown>(*this); }
    void OnCloned(const CloneMap& map) override;

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    ListStyle style;
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the picked option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list's object (named "Dropdown List"), or null.
    GameObject* List() const { return list_.get(); }

    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnCancel(BaseEventData& e) override;

private:
    void Set(int v, bool notify);
    void Pick(int index);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
