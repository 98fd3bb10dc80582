// The window keeps as textures only the pictures it draws: one idle for a minute goes, one a frame
// draws never does, and one drawn again comes back through a single asking.
#include "engine/resources/TextureResidency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

using Draw = TextureResidency::Draw;
using State = TextureResidency::State;

constexpr std::uint64_t kIdle = 600;
constexpr std::size_t kBig = std::size_t{1} << 20;
constexpr std::size_t kSmall = std::size_t{16} << 10;

// Runs `frames` frames, drawing `drawn` in each when asked; the ids let go on the way.
std::vector<TextureId> Frames(TextureResidency& book, std::uint64_t frames,
                              const std::vector<TextureId>& drawn = {}) {
    std::vector<TextureId> gone;
    std::vector<TextureId> drop;
    for (std::uint64_t i = 0; i < frames; ++i) {
        drop.clear();
        book.NextFrame(drop);
        gone.insert(gone.end(), drop.begin(), drop.end());
        for (TextureId id : drawn)
            book.Drawn(id);
    }
    return gone;
}

bool Contains(const std::vector<TextureId>& ids, TextureId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(TextureResidencyTest, OnlyBigRereadablePicturesIdleForTheWholeSpanGo) {
    struct Case {
        const char* what;
        std::size_t bytes;
        bool rereadable;
        std::uint64_t drawnLastAt;  // frames before the end; 0: drawn up to the last frame
        bool gone;
    };
    const Case cases[] = {
        {"a big picture read from a file, never drawn", kBig, true, 2 * kIdle, true},
        {"the same, drawn just inside the span", kBig, true, kIdle - 100, false},
        {"the same, drawn in the last frame", kBig, true, 0, false},
        {"a picture made in code cannot be made again", kBig, false, 2 * kIdle, false},
        {"an icon is not worth its decode", kSmall, true, 2 * kIdle, false},
    };
    for (const Case& c : cases) {
        TextureResidency book(kIdle, kSmall * 4);
        book.Add(7, c.bytes, c.rereadable);
        const std::uint64_t total = 3 * kIdle;
        Frames(book, total - c.drawnLastAt, {7});
        const std::vector<TextureId> gone = Frames(book, c.drawnLastAt);
        EXPECT_EQ(Contains(gone, 7), c.gone) << c.what;
        EXPECT_EQ(book.Find(7)->state == State::Away, c.gone) << c.what;
    }
}

TEST(TextureResidencyTest, APictureEveryFrameDrawsNeverGoesWhileItsNeighbourDoes) {
    TextureResidency book(kIdle, kSmall);
    book.Add(1, kBig, true);
    book.Add(2, kBig, true);
    const std::vector<TextureId> gone = Frames(book, 10 * kIdle, {1});
    EXPECT_FALSE(Contains(gone, 1));
    EXPECT_EQ(std::count(gone.begin(), gone.end(), 2), 1);
    EXPECT_EQ(book.ResidentBytes(), kBig);
    EXPECT_EQ(book.AwayCount(), 1u);
}

TEST(TextureResidencyTest, APictureLetGoIsAskedBackOnceAndDrawnWhenItArrives) {
    TextureResidency book(kIdle, kSmall);
    book.Add(3, kBig, true);
    ASSERT_TRUE(Contains(Frames(book, 2 * kIdle), 3));

    // The first draw asks, the next ones wait for it, its arrival draws it again.
    EXPECT_EQ(book.Drawn(3), Draw::AskBack);
    Frames(book, 3);
    EXPECT_EQ(book.Drawn(3), Draw::Skip);
    EXPECT_FALSE(book.AskAhead(3));
    book.Arrived(3);
    EXPECT_EQ(book.Drawn(3), Draw::Now);

    // Come back, it ages from its arrival again rather than going at once.
    EXPECT_FALSE(Contains(Frames(book, kIdle / 2), 3));
    EXPECT_TRUE(Contains(Frames(book, kIdle), 3));
}

TEST(TextureResidencyTest, AnAskingThatNeverLandsIsAskedAgain) {
    struct Case {
        const char* what;
        bool toldLost;
        std::uint64_t frames;  // run after the asking
        Draw next;
    };
    const Case cases[] = {
        {"its decode failed", true, 1, Draw::AskBack},
        {"its work went with a scene, still within the wait", false,
         TextureResidency::kGiveUpFrames / 2, Draw::Skip},
        {"its work went with a scene, past the wait", false, TextureResidency::kGiveUpFrames + 128,
         Draw::AskBack},
    };
    for (const Case& c : cases) {
        TextureResidency book(kIdle, kSmall);
        book.Add(4, kBig, true, true);
        ASSERT_EQ(book.Drawn(4), Draw::AskBack) << c.what;
        if (c.toldLost)
            book.Lost(4);
        Frames(book, c.frames);
        EXPECT_EQ(book.Drawn(4), c.next) << c.what;
    }
}

TEST(TextureResidencyTest, APictureBornAwayIsMadeOnlyWhenFirstDrawnOrAskedFor) {
    TextureResidency book(kIdle, kSmall * 4);
    book.Add(5, kSmall, true, true);  // born away whatever its size
    book.Add(6, kBig, false, true);   // cannot be made again: made at once
    book.Add(8, kBig, true, true);
    EXPECT_EQ(book.Find(5)->state, State::Away);
    EXPECT_EQ(book.Find(6)->state, State::Resident);
    EXPECT_EQ(book.ResidentBytes(), kBig);
    EXPECT_TRUE(book.AskAhead(8));
    EXPECT_EQ(book.Drawn(8), Draw::Skip);
    EXPECT_EQ(book.Drawn(5), Draw::AskBack);

    // Updated in code, a picture stays whatever its age.
    book.Arrived(8);
    book.Pin(8);
    EXPECT_FALSE(Contains(Frames(book, 3 * kIdle), 8));
}

}  // namespace
}  // namespace engine
