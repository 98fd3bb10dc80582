#pragma once

#include <string>

#include "engine/render/FontProvider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class FontStyleKind : uint8_t { Normal, Bold, Italic, BoldAndItalic };

// A text laid out in its rectangle (see TextLayout for wrapping, truncation, best fit and the
// rich-text tags) and drawn by the backend one run at a time. With supportRichText off (the
// default) tags show as typed.
class Text : public Graphic {
public:
    Text();
    Text(const Text&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

    std::string text;
    const FontProvider* font = nullptr;  // nullptr: the built-in UI font
    int fontSize = 14;
    FontStyleKind fontStyle = FontStyleKind::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const FontProvider& activeFont() const { return font != nullptr ? *font : BuiltinFont(); }
    FontStyle style() const;
    TextSettings Settings() const;

    // The layout for the current rectangle (recomputed only when text, settings or size
    // changed since the last call).
    const TextLayout& Layout() const;
    // The size the text is drawn at (best fit may pick a smaller one than fontSize).
    int ResolvedFontSize() const { return Layout().FontSize(); }

    // Widest line at fontSize without wrapping; height at fontSize wrapped to the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;

    void OnPopulateMesh(MeshBuilder&, const Rect&, float) const override {}
    void Emit(UiEmitContext& ctx, const Rect& rect, const Affine2& world, Color tint) override;
    void SetVerticesDirty() override { cacheValid_ = false; }

private:
    const TextLayout& LayoutFor(Vec2 size) const;

    mutable TextLayout layout_;
    mutable std::string cachedText_;
    mutable TextSettings cachedSettings_;
    mutable Vec2 cachedSize_{-1, -1};
    mutable bool cacheValid_ = false;
};

}  // namespace engine
