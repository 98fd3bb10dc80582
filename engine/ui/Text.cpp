/*
 * Draws a string as runs of equal look, one or more per laid-out line. LayoutFor keeps the last
 * layout and rebuilds it when text, settings or size differ, so Layout and Emit share the work
 * while they ask for the same size. Emit takes that layout, sends the effect copies first and the
 * text itself last, and places each run through the world transform. The preferred sizes bypass
 * the cache and are measured afresh on each call.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {

Text::Text() {
    color = {50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
}

FontStyle Text::style() const {
    return {fontStyle == FontStyleKind::Bold || fontStyle == FontStyleKind::BoldAndItalic,
            fontStyle == FontStyleKind::Italic || fontStyle == FontStyleKind::BoldAndItalic};
}

TextSettings Text::Settings() const {
    TextSettings s;
    // The resolved font is stored, so switching between the built-in font and another one changes
    // the settings and rebuilds the layout.
    s.font = &activeFont();
    s.fontSize = fontSize;
    s.style = style();
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.richText = supportRichText;
    return s;
}

namespace {
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    // A setting that affects layout has to be compared here as well, or LayoutFor would keep
    // returning the old layout after it changes.
    return a.font == b.font && a.fontSize == b.fontSize && a.style == b.style &&
           a.alignment == b.alignment && a.lineSpacing == b.lineSpacing &&
           a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.bestFit == b.bestFit &&
           a.minSize == b.minSize && a.maxSize == b.maxSize && a.richText == b.richText;
}
}  // namespace

const TextLayout& Text::LayoutFor(Vec2 size) const {
    const TextSettings s = Settings();
    // The fields are public and can be written without any call, so the contents are compared
    // instead of relying on cacheValid_ alone.
    if (!cacheValid_ || size != cachedSize_ || cachedText_ != text ||
        !SameSettings(s, cachedSettings_)) {
        layout_.Build(text, s, size);
        cachedText_ = text;
        cachedSettings_ = s;
        cachedSize_ = size;
        cacheValid_ = true;
    }
    return layout_;
}

const TextLayout& Text::Layout() const {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform the text is laid out in a zero-sized rectangle.
    return LayoutFor(rt != nullptr ? rt->rect().size() : Vec2{});
}

float Text::preferredWidth() const {
    return TextLayout::PreferredWidth(text, Settings());
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    return TextLayout::PreferredHeight(text, Settings(), rt != nullptr ? rt->rect().width : 0);
}

void Text::Emit(UiEmitContext& ctx, const Rect& rect, const Affine2& world, Color tint) {
    const TextLayout& layout = LayoutFor(rect.size());
    if (layout.Lines().empty())
        return;
    // Line and span offsets index this string, which has the handled tags removed, and not `text`.
    const std::string_view shown = layout.Shown(text);
    const TextSettings settings = Settings();
    TextRun run;
    run.font = &activeFont();
    run.scale = world.ScaleY();
    if (!world.AxisAligned())
        run.rotation = std::atan2(world.b, world.a) * kRad2Deg;
    // One run per line, or per look of a rich line; `forced` recolours every run (effects).
    auto emitAll = [&](Vec2 offset, const Color* forced, Color own) {
        for (const TextLine& line : layout.Lines()) {
            // An empty line takes up height but has nothing to draw.
            if (line.length == 0)
                continue;
            if (layout.Spans().empty()) {
                run.size = layout.FontSize();
                run.style = style();
                run.color = forced != nullptr ? *forced : own;
                run.origin = world.Apply(rect.min() + line.origin + offset);
                run.width = line.width;
                ctx.list.AddText(run, shown.substr(line.start, line.length));
                continue;
            }
            float x = 0;
            const uint32_t end = line.start + line.length;
            const std::vector<TextSpan>& spans = layout.Spans();
            // Starts at the first span reaching into the line and stops at the first one beginning
            // after it; a span may cross several lines, so a and b clip it.
            for (std::size_t k = layout.FirstSpanEndingAfter(line.start);
                 k < spans.size() && spans[k].start < end; ++k) {
                const TextSpan& sp = spans[k];
                const uint32_t a = std::max(line.start, sp.start);
                const uint32_t b = std::min(end, sp.end);
                if (b <= a)
                    continue;
                run.size = sp.size > 0 ? sp.size : layout.FontSize();
                // Tags can add bold or italic to the base style but not take them away.
                run.style = {style().bold || sp.style.bold, style().italic || sp.style.italic};
                // A tag's colour replaces the text's colour, so it needs the tint applied here;
                // `own` already contains it.
                run.color = forced != nullptr ? *forced : (sp.hasColor ? sp.color * tint : own);
                run.width = layout.MeasureRange(shown, settings, layout.FontSize(), a, b);
                run.origin = world.Apply(rect.min() + line.origin + offset + Vec2{x, 0});
                ctx.list.AddText(run, shown.substr(a, b - a));
                // Runs follow each other by measured width: after runs of 30 and 20 the next one
                // starts at 50.
                x += run.width;
            }
        }
    };
    for (int e = 0; e < ctx.effectCount; ++e) {
        const Shadow& fx = *ctx.effects[e];
        Vec2 offsets[4];
        const int n = fx.Offsets(offsets);
        Color c = fx.effectColor * tint;
        // An effect alpha of 0.5 with a text alpha of 0.8 gives 0.4, before any tint.
        if (fx.useGraphicAlpha)
            c.a *= color.a;
        // Passing &c as `forced` keeps colour tags from showing through in the copies.
        for (int i = 0; i < n; ++i)
            emitAll(offsets[i], &c, c);
    }
    emitAll({}, nullptr, color * tint);
}

}  // namespace engine
