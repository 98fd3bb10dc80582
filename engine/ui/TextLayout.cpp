#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr float kSlack = 0.001f;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

float BlockHeightFor(std::size_t lines, float lineHeight, float spacing) {
    if (lines == 0) return 0;
    return lineHeight + static_cast<float>(lines - 1) * lineHeight * spacing;
}

// Length of the longest prefix of `word` (whole code points, at least one) that fits.
std::size_t FittingPrefix(std::string_view word, const FontProvider& font, int size,
                          FontStyle style, float maxWidth) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t next = i;
        DecodeUtf8(word, next);
        if (best > 0 && font.Measure(word.substr(0, next), size, style) > maxWidth + kSlack) break;
        best = next;
        i = next;
    }
    return best;
}

}  // namespace

float TextLayout::Break(std::string_view text, const TextSettings& s, int size, float maxWidth) {
    ranges_.clear();
    const FontProvider& font = s.Font();
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    float widest = 0;
    auto emit = [&](std::size_t start, std::size_t end) {
        while (end > start && IsBlank(text[end - 1])) --end;
        const float w = end > start ? font.Measure(text.substr(start, end - start), size, s.style)
                                    : 0.0f;
        ranges_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(end - start), w});
        widest = std::max(widest, w);
    };

    std::size_t paragraph = 0;
    while (paragraph <= text.size()) {
        std::size_t stop = text.find('\n', paragraph);
        if (stop == std::string_view::npos) stop = text.size();
        std::size_t lineStart = paragraph;
        if (!wrap) {
            emit(lineStart, stop);
        } else {
            std::size_t lineEnd = lineStart;  // end of the last word that fits on the line
            std::size_t i = lineStart;
            while (true) {
                while (i < stop && IsBlank(text[i])) ++i;
                if (i >= stop) break;
                std::size_t wordEnd = i;
                while (wordEnd < stop && !IsBlank(text[wordEnd])) ++wordEnd;
                const float w = font.Measure(text.substr(lineStart, wordEnd - lineStart), size,
                                             s.style);
                if (w <= maxWidth + kSlack) {
                    lineEnd = wordEnd;
                    i = wordEnd;
                    continue;
                }
                if (lineEnd > lineStart) {  // the word goes to the next line
                    emit(lineStart, lineEnd);
                    lineStart = i;
                    lineEnd = i;
                    continue;
                }
                // A word alone too wide: break it between characters.
                const std::size_t cut = FittingPrefix(text.substr(i, wordEnd - i), font, size,
                                                      s.style, maxWidth);
                emit(i, i + cut);
                lineStart = i + cut;
                lineEnd = lineStart;
                i = lineStart;
            }
            if (lineEnd > lineStart || lineStart == paragraph)
                emit(lineStart, lineEnd > lineStart ? lineEnd : lineStart);
        }
        if (stop >= text.size()) break;
        paragraph = stop + 1;
    }
    return widest;
}

bool TextLayout::FitsAt(std::string_view text, const TextSettings& s, int size, Vec2 rectSize) {
    const float widest = Break(text, s, size, rectSize.x);
    const FontProvider& font = s.Font();
    const float height =
        BlockHeightFor(ranges_.size(), font.LineHeight(size, s.style), s.lineSpacing);
    return widest <= rectSize.x + kSlack && height <= rectSize.y + kSlack;
}

void TextLayout::Build(std::string_view text, const TextSettings& s, Vec2 rectSize) {
    lines_.clear();
    ranges_.clear();
    blockHeight_ = 0;
    fits_ = true;
    if (text.empty()) {
        fontSize_ = s.bestFit ? std::max(0, std::max(s.minSize, s.maxSize)) : s.fontSize;
        return;
    }
    int size = std::max(0, s.fontSize);
    if (s.bestFit) {
        const int lo0 = std::max(0, std::min(s.minSize, s.maxSize));
        int lo = lo0;
        int hi = std::max(lo0, s.maxSize);
        size = lo0;
        while (lo <= hi) {  // largest fitting size; fitting only gets harder as size grows
            const int mid = lo + (hi - lo) / 2;
            if (FitsAt(text, s, mid, rectSize)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    fontSize_ = size;
    const float widest = Break(text, s, size, rectSize.x);
    const FontProvider& font = s.Font();
    const float lineHeight = font.LineHeight(size, s.style);
    const float ascent = font.Ascent(size, s.style);
    const float step = lineHeight * s.lineSpacing;
    blockHeight_ = BlockHeightFor(ranges_.size(), lineHeight, s.lineSpacing);

    std::size_t kept = ranges_.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        kept = 0;
        while (kept < ranges_.size() &&
               BlockHeightFor(kept + 1, lineHeight, s.lineSpacing) <= rectSize.y + kSlack)
            ++kept;
    }
    fits_ = kept == ranges_.size() && widest <= rectSize.x + kSlack &&
            blockHeight_ <= rectSize.y + kSlack;

    const float shownHeight = BlockHeightFor(kept, lineHeight, s.lineSpacing);
    const int row = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    const int col = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    float top = rectSize.y;
    if (row == 1) top = (rectSize.y + shownHeight) * 0.5f;
    if (row == 2) top = shownHeight;
    for (std::size_t i = 0; i < kept; ++i) {
        const Range& r = ranges_[i];
        float x = 0;
        if (col == 1) x = (rectSize.x - r.width) * 0.5f;
        if (col == 2) x = rectSize.x - r.width;
        const float baseline = top - static_cast<float>(i) * step - ascent;
        lines_.push_back({r.start, r.length, r.width, {x, baseline}});
    }
}

float TextLayout::PreferredWidth(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayout layout;
    return layout.Break(text, s, settings.fontSize, std::numeric_limits<float>::max());
}

float TextLayout::PreferredHeight(std::string_view text, const TextSettings& settings,
                                  float width) {
    if (text.empty()) return 0;
    TextLayout layout;
    layout.Break(text, settings, settings.fontSize, width);
    return BlockHeightFor(layout.ranges_.size(),
                          settings.Font().LineHeight(settings.fontSize, settings.style),
                          settings.lineSpacing);
}

}  // namespace engine
