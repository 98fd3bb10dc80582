#pragma once
// Rendered lines of text kept as white textures (tinted when drawn), least recently used
// dropped first once either the entry count or the pixel budget is exceeded. Looking up a line
// already cached allocates nothing.
//
// The budget is what a few screens of text take: the HUD's clock alone makes a new line every
// game minute, and a budget of every line a day shows grew the window's memory all day long.
// A line drawn in the current frame is never dropped for the budget, so a screen holding more
// text than the budget overshoots it for a while instead of rendering its lines every frame.
// A line no frame drew for a minute goes too: the clock's minutes then never pile up to the
// budget, and a window closed long ago holds no text (drawing its lines again when it opens
// costs a few milliseconds).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlFontSet;

class SdlTextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // nullptr for an empty or unrenderable line
        int width = 0;
        int height = 0;
        // Drawn in its own colours (a line with emoji): tint it only by the run's alpha.
        bool ownColours = false;
    };

    static constexpr std::size_t kDefaultEntries = 512;
    static constexpr std::size_t kDefaultBytes = 8u << 20;
    static constexpr std::uint64_t kDefaultMaxAgeFrames = 60 * 60;

    SdlTextCache(SDL_Renderer* renderer, SdlFontSet& fonts,
                 std::size_t maxEntries = kDefaultEntries, std::size_t maxBytes = kDefaultBytes,
                 std::uint64_t maxAgeFrames = kDefaultMaxAgeFrames);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The texture for one line; valid until the next Get (it may evict older lines). A plain
    // line is white, to be tinted; a line with characters of the fallback face is drawn with the
    // rest in `ink` (0xRRGGBB) and comes back with ownColours.
    Line Get(std::string_view text, int pixelSize, bool bold, bool italic = false,
             std::uint32_t ink = 0xFFFFFF);

    // Lines got after this belong to a new frame; the previous frame's may be dropped again,
    // and lines no frame drew for maxAgeFrames are.
    void NextFrame();
    void Clear();
    std::size_t Entries() const { return entries_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    struct Key {
        std::string text;
        int size;
        int style;  // 1 bold, 2 italic, 4 own colours; then the ink from bit 8 on
    };
    struct KeyView {
        std::string_view text;
        int size;
        int style;
    };
    static int StyleKey(bool bold, bool italic, bool own, std::uint32_t ink) {
        return (bold ? 1 : 0) | (italic ? 2 : 0) |
               (own ? 4 | static_cast<int>((ink & 0xFFFFFFu) << 7) : 0);
    }
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const {
            return std::hash<std::string_view>{}(k.text) ^
                   ((static_cast<std::size_t>(k.size) * 4u + k.style) * 2654435761u);
        }
        std::size_t operator()(const Key& k) const {
            return (*this)(KeyView{k.text, k.size, k.style});
        }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.style}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = View(a);
            KeyView y = View(b);
            return x.size == y.size && x.style == y.style && x.text == y.text;
        }
    };
    struct Entry {
        Line line;
        std::size_t bytes;
        std::list<const Key*>::iterator age;
        std::uint64_t frame;  // the frame that last drew it
    };

    void EvictToFit(std::size_t incomingBytes);
    void EvictOldest();

    SDL_Renderer* renderer_;
    SdlFontSet& fonts_;
    std::size_t maxEntries_;
    std::size_t maxBytes_;
    std::uint64_t maxAge_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    std::list<const Key*> recent_;  // front = most recently used
};

}  // namespace engine
