/*
 * Turns a string into positioned lines at a chosen font size. Prepare strips the rich-text tags
 * into plain text plus spans of equal look, Break splits that text into ranges with width, height
 * and ascent, and Build truncates and aligns the ranges into lines. For best fit, Build runs Break
 * through FitsAt at several sizes before the final pass. Break, FitsAt and the measuring methods
 * read the results of Prepare, so it has to come first; each Break replaces ranges_.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Absorbs rounding in sums of widths and heights, so a text measured at exactly the rectangle's
// size still fits.
constexpr float kSlack = 0.001f;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool ParseHexColor(std::string_view v, Color& out) {
    // One '#' with three or four pairs of hex digits.
    if (v.size() != 7 && v.size() != 9)
        return false;
    // Alpha stays at 255 when only three pairs are given.
    unsigned values[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        unsigned x = 0;
        // Pair k sits at positions 1 + 2k and 2 + 2k: in #ff8000, k = 1 reads "80", which is 128
        // or about 0.5.
        for (std::size_t j = 1 + k * 2; j < 3 + k * 2; ++j) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(v[j])));
            if (c >= '0' && c <= '9')
                x = x * 16 + static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                x = x * 16 + static_cast<unsigned>(c - 'a' + 10);
            else
                return false;
        }
        values[k] = x;
    }
    out = {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
    return true;
}

bool ParseColor(std::string_view v, Color& out) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#')
        return ParseHexColor(v, out);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},         {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},      {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.647f, 0, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
    };
    for (const Named& n : kNames) {
        // Names must match in case, unlike hex digits; a tag with an unknown name is shown as
        // typed.
        if (n.name == v) {
            out = n.color;
            return true;
        }
    }
    return false;
}

}  // namespace

void TextLayout::Prepare(std::string_view text, const TextSettings& s) {
    rich_ = s.richText;
    // Spans stay empty for plain text, which Text::Emit takes as the sign to draw whole lines.
    spans_.clear();
    if (!rich_) {
        shown_ = text;
        return;
    }
    plain_.clear();
    struct State {
        char kind;  // 'b', 'i', 's' (size), 'c' (colour)
        TextSpan look;
    };
    static thread_local std::vector<State> stack;
    // The stack outlives the call to reuse its memory, and tags left unclosed by an earlier text
    // would still be on it.
    stack.clear();
    TextSpan current;
    auto open = [&](const TextSpan& look) {
        // Empty spans are not stored. The spans therefore lie in order without gaps or overlaps,
        // which the binary search relies on: "a<b>b</b>" gives [0,1) and [1,2).
        if (current.start < plain_.size()) {
            current.end = static_cast<uint32_t>(plain_.size());
            spans_.push_back(current);
        }
        current = look;
        current.start = static_cast<uint32_t>(plain_.size());
    };
    // The first '>' after the current '<', found once for every '<' before it: a text full of
    // unclosed '<' stays linear.
    std::size_t nextClose = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // Searches again only once the scan has passed the last '>' found; npos means that
            // none is left and stays so.
            if (nextClose != std::string_view::npos && nextClose <= i)
                nextClose = text.find('>', i + 1);
            const std::size_t close = nextClose;
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                TextSpan look = current;
                bool handled = false;
                if (tag == "b" || tag == "i") {
                    (tag == "b" ? look.style.bold : look.style.italic) = true;
                    // Saves the look from before the tag, for its closing tag to restore.
                    stack.push_back({tag[0], current});
                    handled = true;
                } else if (tag.starts_with("size=")) {
                    // atoi gives 0 for something that is not a number, so such a tag stays in the
                    // text.
                    const int size = std::atoi(std::string(tag.substr(5)).c_str());
                    if (size > 0) {
                        look.size = size;
                        stack.push_back({'s', current});
                        handled = true;
                    }
                } else if (tag.starts_with("color=")) {
                    if (ParseColor(tag.substr(6), look.color)) {
                        look.hasColor = true;
                        stack.push_back({'c', current});
                        handled = true;
                    }
                } else if (tag == "/b" || tag == "/i" || tag == "/size" || tag == "/color") {
                    const char kind = tag == "/size" ? 's' : (tag == "/color" ? 'c' : tag[1]);
                    // A closing tag has to match the innermost open one: in "<b><i>x</b>" the
                    // "</b>" is shown as typed.
                    if (!stack.empty() && stack.back().kind == kind) {
                        look = stack.back().look;
                        stack.pop_back();
                        handled = true;
                    }
                }
                if (handled) {
                    open(look);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '<' of an unhandled tag is copied before scanning goes on, so in "<<b>x" the
        // inner tag still works.
        plain_ += text[i++];
    }
    current.end = static_cast<uint32_t>(plain_.size());
    // An empty rich text still gets one span, while a tag at the very end adds none.
    if (current.end > current.start || spans_.empty())
        spans_.push_back(current);
    shown_ = plain_;
}

std::size_t TextLayout::FirstSpanEndingAfter(uint32_t at) const {
    // The ends rise from span to span, so a binary search works: with [0,3) and [3,8), position 3
    // gives index 1.
    const auto it = std::upper_bound(spans_.begin(), spans_.end(), at,
                                     [](uint32_t v, const TextSpan& sp) { return v < sp.end; });
    return static_cast<std::size_t>(it - spans_.begin());
}

float TextLayout::MeasureRange(std::string_view shown, const TextSettings& s, int size, uint32_t a,
                               uint32_t b) const {
    if (b <= a)
        return 0;
    const FontProvider& font = s.Font();
    if (!rich_)
        return font.Measure(shown.substr(a, b - a), size, s.style);
    float w = 0;
    // Each span is clipped to the range and measured in its own size and style, and the widths are
    // added up.
    for (std::size_t k = FirstSpanEndingAfter(a); k < spans_.size() && spans_[k].start < b; ++k) {
        const TextSpan& sp = spans_[k];
        const uint32_t x = std::max(a, sp.start);
        const uint32_t y = std::min(b, sp.end);
        if (y <= x)
            continue;
        const FontStyle style{s.style.bold || sp.style.bold, s.style.italic || sp.style.italic};
        w += font.Measure(shown.substr(x, y - x), sp.size > 0 ? sp.size : size, style);
    }
    return w;
}

void TextLayout::LineMetrics(const TextSettings& s, int size, uint32_t a, uint32_t b, float& height,
                             float& ascent) const {
    const FontProvider& font = s.Font();
    height = font.LineHeight(size, s.style);
    ascent = font.Ascent(size, s.style);
    if (!rich_)
        return;
    // The tallest look on the line sets its height (an empty line keeps the base size).
    for (std::size_t k = FirstSpanEndingAfter(a); k < spans_.size() && spans_[k].start < b; ++k) {
        const TextSpan& sp = spans_[k];
        if (sp.size <= 0 || std::min(b, sp.end) <= std::max(a, sp.start))
            continue;
        // Larger tagged sizes raise the line, smaller ones do not shrink it below the base size.
        height = std::max(height, font.LineHeight(sp.size, s.style));
        ascent = std::max(ascent, font.Ascent(sp.size, s.style));
    }
}

float TextLayout::BlockHeightOf(std::size_t lines, float spacing) const {
    float h = 0;
    // Spacing applies to every line but the last: three lines of 10 at spacing 1.5 make 15 + 15 +
    // 10 = 40.
    for (std::size_t i = 0; i < lines && i < ranges_.size(); ++i)
        h += i + 1 < lines ? ranges_[i].height * spacing : ranges_[i].height;
    return h;
}

// The first code point boundary at or before `at`, but not before `floor`.
static std::size_t BoundaryAtOrBefore(std::string_view shown, std::size_t at, std::size_t floor) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the byte
    // that starts it.
    while (at > floor && at < shown.size() &&
           (static_cast<unsigned char>(shown[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

// Whether shown[a..b) fits in maxWidth. A long range is probed by growing prefixes first, so a
// word of any length costs about as much as the part of it that fits on one line.
bool TextLayout::RangeFits(std::string_view shown, const TextSettings& s, int size, std::size_t a,
                           std::size_t b, float maxWidth) const {
    constexpr std::size_t kFirstProbe = 64;
    // Probes 64, 128, 256 bytes and so on; one prefix that is too wide settles the answer without
    // measuring the rest.
    for (std::size_t step = kFirstProbe; b - a > step; step *= 2) {
        const std::size_t probe = BoundaryAtOrBefore(shown, a + step, a);
        if (probe > a && MeasureRange(shown, s, size, static_cast<uint32_t>(a),
                                      static_cast<uint32_t>(probe)) > maxWidth + kSlack)
            return false;
    }
    return MeasureRange(shown, s, size, static_cast<uint32_t>(a), static_cast<uint32_t>(b)) <=
           maxWidth + kSlack;
}

// Length of the longest prefix of shown[a..stop) (whole code points, at least one) that fits:
// a doubling search finds a prefix that does not, a bisection the boundary, so a line costs
// a few measures of its own length whatever follows it.
std::size_t TextLayout::FittingPrefix(std::string_view shown, const TextSettings& s, int size,
                                      std::size_t a, std::size_t stop, float maxWidth) const {
    auto fits = [&](std::size_t end) {
        return MeasureRange(shown, s, size, static_cast<uint32_t>(a), static_cast<uint32_t>(end)) <=
               maxWidth + kSlack;
    };
    // From here on, `good` is the longest end accepted and `bad` the shortest one found too wide.
    std::size_t good = a;
    // Taken without measuring, so Break moves forward even when the rectangle is narrower than one
    // character.
    DecodeUtf8(shown, good);  // the first character always goes on the line
    good = std::min(good, stop);
    std::size_t bad = stop + 1;  // no prefix known not to fit yet
    for (std::size_t step = 8; good < stop; step *= 2) {
        std::size_t probe = BoundaryAtOrBefore(shown, std::min(stop, good + step), good);
        // The boundary can fall back to `good` in a long run of continuation bytes; cutting at the
        // raw position keeps the search moving.
        if (probe <= good)
            probe = std::min(stop, good + step);
        if (!fits(probe)) {
            bad = probe;
            break;
        }
        good = probe;
    }
    // Every probe up to `stop` fitted.
    if (bad > stop)
        return good - a;
    while (true) {
        std::size_t mid = BoundaryAtOrBefore(shown, good + (bad - good) / 2, good);
        // The midpoint fell inside the character after `good`, so try that whole character
        // instead.
        if (mid <= good) {
            mid = good;
            DecodeUtf8(shown, mid);
        }
        // No character boundary is left between the two. If 12 ASCII letters fit, the ends go 1,
        // 9, then 25 is too wide, and bisection tries 17, 13, 11 and 12 before stopping here.
        if (mid >= bad)
            return good - a;
        (fits(mid) ? good : bad) = mid;
    }
}

float TextLayout::Break(std::string_view text, const TextSettings& s, int size, float maxWidth) {
    (void)text;
    // Lines are cut from the prepared text, so ranges index the string without its tags.
    const std::string_view shown = shown_;
    ranges_.clear();
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    float widest = 0;
    auto measure = [&](std::size_t a, std::size_t b) {
        return MeasureRange(shown, s, size, static_cast<uint32_t>(a), static_cast<uint32_t>(b));
    };
    auto emit = [&](std::size_t start, std::size_t end) {
        // Trailing blanks are cut off so that they neither widen the line nor shift centred and
        // right-aligned text.
        while (end > start && IsBlank(shown[end - 1]))
            --end;
        Range r{static_cast<uint32_t>(start), static_cast<uint32_t>(end - start),
                measure(start, end), 0, 0};
        LineMetrics(s, size, r.start, r.start + r.length, r.height, r.ascent);
        ranges_.push_back(r);
        widest = std::max(widest, r.width);
    };

    std::size_t paragraph = 0;
    // The `<=` gives a text ending in a newline a last empty line: "a\n" makes two lines.
    while (paragraph <= shown.size()) {
        std::size_t stop = shown.find('\n', paragraph);
        if (stop == std::string_view::npos)
            stop = shown.size();
        std::size_t lineStart = paragraph;
        if (!wrap) {
            emit(lineStart, stop);
        } else {
            std::size_t lineEnd = lineStart;  // end of the last word that fits on the line
            std::size_t i = lineStart;
            while (true) {
                while (i < stop && IsBlank(shown[i]))
                    ++i;
                if (i >= stop)
                    break;
                std::size_t wordEnd = i;
                while (wordEnd < stop && !IsBlank(shown[wordEnd]))
                    ++wordEnd;
                // Measures from the start of the line, so the blanks between words count. With
                // room for five equal characters, "aa bb cc" keeps "aa bb" and moves "cc" down.
                if (RangeFits(shown, s, size, lineStart, wordEnd, maxWidth)) {
                    lineEnd = wordEnd;
                    i = wordEnd;
                    continue;
                }
                if (lineEnd > lineStart) {  // the word goes to the next line
                    emit(lineStart, lineEnd);
                    // The next line starts at the word itself, which drops the blanks before it;
                    // the loop then tries the same word again.
                    lineStart = i;
                    lineEnd = i;
                    continue;
                }
                // A word alone too wide: break it between characters.
                const std::size_t cut = FittingPrefix(shown, s, size, i, wordEnd, maxWidth);
                emit(i, i + cut);
                // The rest of the word begins a new line and may share it with the words that
                // follow.
                lineStart = i + cut;
                lineEnd = lineStart;
                i = lineStart;
            }
            // An empty or blank paragraph still yields one empty line, but a word whose last piece
            // was just emitted adds no extra one.
            if (lineEnd > lineStart || lineStart == paragraph)
                emit(lineStart, lineEnd > lineStart ? lineEnd : lineStart);
        }
        if (stop >= shown.size())
            break;
        paragraph = stop + 1;
    }
    return widest;
}

bool TextLayout::FitsAt(std::string_view text, const TextSettings& s, int size, Vec2 rectSize) {
    // Overwrites ranges_, so the lines of an earlier Break are gone after this call.
    const float widest = Break(text, s, size, rectSize.x);
    const float height = BlockHeightOf(ranges_.size(), s.lineSpacing);
    return widest <= rectSize.x + kSlack && height <= rectSize.y + kSlack;
}

void TextLayout::Build(std::string_view text, const TextSettings& s, Vec2 rectSize) {
    lines_.clear();
    ranges_.clear();
    blockHeight_ = 0;
    fits_ = true;
    Prepare(text, s);
    // No lines are made for empty text, yet a font size is still set for callers that ask for it.
    if (shown_.empty()) {
        fontSize_ = s.bestFit ? std::max(0, std::max(s.minSize, s.maxSize)) : s.fontSize;
        return;
    }
    int size = std::max(0, s.fontSize);
    if (s.bestFit) {
        // The lower end is the smaller of the two sizes, never below 0. With minSize 40 and
        // maxSize 10 both ends become 10.
        const int lo0 = std::max(0, std::min(s.minSize, s.maxSize));
        int lo = lo0;
        int hi = std::max(lo0, s.maxSize);
        // Stands if no size fits; the overflow settings then deal with what is too large.
        size = lo0;
        while (lo <= hi) {  // largest fitting size; fitting only gets harder as size grows
            // From 10 to 40 the first try is 25; if it fits, the search goes on in 26 to 40, else
            // in 10 to 24.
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
    // Needed after best fit too, since ranges_ holds the lines of the last size tried, which may
    // not be the one chosen.
    const float widest = Break(text, s, size, rectSize.x);
    blockHeight_ = BlockHeightOf(ranges_.size(), s.lineSpacing);

    std::size_t kept = ranges_.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        kept = 0;
        float above = 0;  // the spaced height of the lines kept so far
        // A line is kept only if its full height fits. With height 35 and lines of 12 at spacing
        // 1.5, the tests are 12, 30 and 48, so two are kept; a first line that is too tall leaves
        // none.
        while (kept < ranges_.size() && above + ranges_[kept].height <= rectSize.y + kSlack) {
            above += ranges_[kept].height * s.lineSpacing;
            ++kept;
        }
    }
    // Judges the whole text, so any truncated line makes it false.
    fits_ = kept == ranges_.size() && widest <= rectSize.x + kSlack &&
            blockHeight_ <= rectSize.y + kSlack;

    // Alignment uses only the lines that are kept, so a truncated text is still centred or set at
    // the bottom.
    const float shownHeight = BlockHeightOf(kept, s.lineSpacing);
    // Depends on TextAnchor listing its values row by row, three to a row.
    const int row = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    const int col = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    // Heights count upwards from the bottom of the rectangle. With 100 high and 40 of text, the
    // top edge starts at 100, 70 or 40 for upper, middle and lower.
    float top = rectSize.y;
    if (row == 1)
        top = (rectSize.y + shownHeight) * 0.5f;
    if (row == 2)
        top = shownHeight;
    for (std::size_t i = 0; i < kept; ++i) {
        const Range& r = ranges_[i];
        float x = 0;
        // A line wider than the rectangle gets a negative x and sticks out equally on both sides.
        if (col == 1)
            x = (rectSize.x - r.width) * 0.5f;
        if (col == 2)
            x = rectSize.x - r.width;
        // The origin is on the baseline, one ascent below the top of the line.
        lines_.push_back({r.start, r.length, r.width, {x, top - r.ascent}});
        top -= r.height * s.lineSpacing;
    }
}

float TextLayout::PreferredWidth(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    // Only newlines split the text in this mode, so the width passed to Break has no effect.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayout layout;
    layout.Prepare(text, s);
    return layout.Break(text, s, settings.fontSize, std::numeric_limits<float>::max());
}

float TextLayout::PreferredHeight(std::string_view text, const TextSettings& settings,
                                  float width) {
    TextLayout layout;
    layout.Prepare(text, settings);
    // Break would make one empty line here and give it a height.
    if (layout.shown_.empty())
        return 0;
    layout.Break(text, settings, settings.fontSize, width);
    return layout.BlockHeightOf(layout.ranges_.size(), settings.lineSpacing);
}

}  // namespace engine
