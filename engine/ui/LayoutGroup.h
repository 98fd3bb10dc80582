#pragma once

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children (with a RectTransform, not ignoring layout) in a row or a column.
// Along the axis each child gets between its minimum and preferred size as space allows, plus
// a share of the space left by flexibility; across it, the available size when it is flexible
// or forced to expand, else its preferred size. Controlled children are anchored at the
// parent's top-left corner. Runs after every frame's updates (UiSystem) and on
// LayoutRebuilder::ForceRebuild.
class HorizontalOrVerticalLayoutGroup : public UiBehaviour {
public:
    UiKind uiKind() const override { return UiKind::Layout; }
    void OnEnable() override;
    void OnDisable() override;

    LayoutPadding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    bool vertical() const { return vertical_; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<VerticalLayoutGroup>(*this);
    }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<HorizontalLayoutGroup>(*this);
    }
};

}  // namespace engine
