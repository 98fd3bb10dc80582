/*
 * Measures text with SdlFontSet and checks which drawn lines SdlTextCache keeps as textures and
 * which it drops. The cache draws with the fonts into textures of the screen's renderer, so each
 * test makes it after both and it is destroyed before them. Get returns a held line or draws it,
 * and NextFrame marks where one frame ends, which decides what may go when the pixel budget or the
 * age limit is passed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/SdlError.h"
#include "engine/sdl/SdlFontSet.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SdlSoftwareScreen.h"
#include "engine/sdl/SdlTextCache.h"

namespace engine {
namespace {

class SdlTextTest : public ::testing::Test {
protected:
    SdlRuntime runtime{SdlRuntime::Mode::Headless};
    SdlSoftwareScreen screen{64, 64};
};

TEST_F(SdlTextTest, MissingFontDirectoryNamesTheFile) {
    try {
        // The constructor itself has to throw, before anything is measured. FAIL returns from the
        // test, so it does not end up in the catch below.
        SdlFontSet fonts("/nonexistent/fonts");
        FAIL() << "expected SdlError";
    } catch (const SdlError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/fonts/DejaVuSans.ttf"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(SdlTextTest, MeasuresByContentSizeAndWeight) {
    SdlFontSet fonts;
    EXPECT_EQ(fonts.MeasureWidth("", 20, false), 0);
    // Equal numbers of letters, so only the width of the glyphs can make the difference.
    EXPECT_GT(fonts.MeasureWidth("WWWW", 20, false), fonts.MeasureWidth("iiii", 20, false));
    EXPECT_GT(fonts.MeasureWidth("Kalvanor", 40, false), fonts.MeasureWidth("Kalvanor", 20, false));
    EXPECT_GT(fonts.MeasureWidth("Kalvanor", 20, true), fonts.MeasureWidth("Kalvanor", 20, false));
    EXPECT_GT(fonts.LineHeight(20, false), 20);
    EXPECT_LT(fonts.Ascent(20, false), fonts.LineHeight(20, false));
}

TEST_F(SdlTextTest, OpenFontsStayBounded) {
    SdlFontSet fonts({}, 3);
    // Twenty sizes, bold for the even ones, make twenty different fonts against a limit of three,
    // so older ones must be closed along the way while the new one still measures.
    for (int size = 10; size < 30; ++size) {
        EXPECT_GT(fonts.MeasureWidth("Rp12.000", size, size % 2 == 0), 0);
        EXPECT_LE(fonts.OpenFontCount(), 3u);
    }
}

TEST_F(SdlTextTest, CacheReusesLinesAndEvictsOldest) {
    SdlFontSet fonts;
    // Room for two lines only, so a third has to push one out.
    SdlTextCache cache(screen.Renderer(), fonts, 2);
    SdlTextCache::Line a = cache.Get("Mulai", 20, false);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_EQ(a.width, fonts.MeasureWidth("Mulai", 20, false));
    EXPECT_EQ(cache.Get("Mulai", 20, false).texture, a.texture);
    EXPECT_EQ(cache.Entries(), 1u);

    cache.Get("Mulai", 20, true);   // a different key: bold
    cache.Get("Mulai", 20, false);  // touch, so the bold one is now the oldest
    cache.Get("Lanjut", 20, false);
    EXPECT_EQ(cache.Entries(), 2u);
    EXPECT_EQ(cache.Get("Mulai", 20, false).texture, a.texture) << "recently used line evicted";
    // Empty text has no texture, so a caller must check for null before drawing.
    EXPECT_EQ(cache.Get("", 20, false).texture, nullptr);
}

TEST_F(SdlTextTest, CacheKeepsToItsPixelBudget) {
    SdlFontSet fonts;
    const std::size_t budget = 100000;
    // The limit of 1000 lines is out of reach here, which leaves the byte budget as the only
    // reason to drop one.
    SdlTextCache cache(screen.Renderer(), fonts, 1000, budget);
    for (int i = 0; i < 50; ++i) {
        // Lines of the current frame are held even past the budget, so without this step the bytes
        // could run over it.
        cache.NextFrame();
        cache.Get("Baris nomor " + std::to_string(i), 24, false);
        EXPECT_LE(cache.Bytes(), budget);
    }
    // More than one line left shows that the cache is not simply emptied when full; fewer than 50
    // shows that it did drop some.
    EXPECT_GT(cache.Entries(), 1u);
    EXPECT_LT(cache.Entries(), 50u);
}

TEST_F(SdlTextTest, LinesOfTheCurrentFrameOutlastThePixelBudget) {
    SdlFontSet fonts;
    const std::size_t budget = 60000;
    SdlTextCache cache(screen.Renderer(), fonts, 1000, budget);
    std::vector<SdlTextCache::Line> frame;
    for (int i = 0; i < 8; ++i)
        frame.push_back(cache.Get("Baris nomor " + std::to_string(i), 24, false));
    // If the eight lines fitted the budget, the loop below would prove nothing.
    ASSERT_GT(cache.Bytes(), budget) << "the frame should hold more text than the budget";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(cache.Get("Baris nomor " + std::to_string(i), 24, false).texture,
                  frame[i].texture)
            << "a line of this frame was dropped and would be drawn again every frame";
    }
    // The eight lines now belong to a past frame, so the next Get may drop them to come back under
    // the budget.
    cache.NextFrame();
    cache.Get("Baris berikutnya", 24, false);
    EXPECT_LE(cache.Bytes(), budget);
}

TEST_F(SdlTextTest, LinesNoFrameDrewForTheirAgeGo) {
    SdlFontSet fonts;
    // The budget is 64 MiB, far more than two lines need, so only the age of 3 frames can remove
    // one.
    SdlTextCache cache(screen.Renderer(), fonts, 1000, 64u << 20, 3);
    const SDL_Texture* shown = cache.Get("Rp12.000", 22, true).texture;
    cache.Get("Toko tutup", 22, false);
    // Five frames pass the age of 3. The price is asked for in each and stays; the other line is
    // never asked for again and goes.
    for (int frame = 0; frame < 5; ++frame) {
        cache.NextFrame();
        EXPECT_EQ(cache.Get("Rp12.000", 22, true).texture, shown) << "frame " << frame;
    }
    EXPECT_EQ(cache.Entries(), 1u) << "the line of a window closed long ago is still held";
    // Width times height times 4 bytes per pixel, for exactly the one line left.
    EXPECT_EQ(cache.Bytes(), static_cast<std::size_t>(fonts.MeasureWidth("Rp12.000", 22, true)) *
                                 fonts.LineHeight(22, true) * 4);
}

// The street's HUD through a whole day: the clock draws a new line every game minute beside
// lines that never change. The cache keeps to a few screens of text and keeps the steady lines.
TEST_F(SdlTextTest, ADayOfTheClockKeepsToAFewScreensOfText) {
    SdlFontSet fonts;
    SdlTextCache cache(screen.Renderer(), fonts);
    // Three screens of 1366 by 768 at 4 bytes per pixel, 12589056 bytes.
    const std::size_t fewScreens = 3u * 1366 * 768 * 4;
    const SDL_Texture* money = cache.Get("Rp12.000", 22, true).texture;
    for (int minute = 0; minute < 24 * 60; ++minute) {
        cache.NextFrame();
        char clock[16];
        // Minute 605 gives "10:05", so all 1440 lines of the day differ.
        std::snprintf(clock, sizeof clock, "%02d:%02d", minute / 60, minute % 60);
        cache.Get(clock, 39, true);
        ASSERT_EQ(cache.Get("Rp12.000", 22, true).texture, money) << "at minute " << minute;
        ASSERT_LE(cache.Bytes(), fewScreens) << "at minute " << minute;
    }
}

TEST_F(SdlTextTest, EmojiComeFromTheColourFaceAsWideAsMeasured) {
    SdlFontSet fonts;
    if (!fonts.HasFallback())
        GTEST_SKIP() << "no colour emoji font installed";
    const std::string palm = "\xF0\x9F\x8C\xB4";  // not in the UI face at all
    const std::string name = "Sari " + palm;
    EXPECT_FALSE(fonts.NeedsFallback("Sari", 24, false));
    ASSERT_TRUE(fonts.NeedsFallback(name, 24, false));
    // Measured with the trailing space, so the difference from the full name is the emoji alone.
    const int plain = fonts.MeasureWidth("Sari ", 24, false);
    const int mixed = fonts.MeasureWidth(name, 24, false);
    // The bounds are half and twice the text size of 24.
    EXPECT_GT(mixed - plain, 12) << "the emoji takes about a square of the line";
    EXPECT_LT(mixed - plain, 48);

    SdlTextCache cache(screen.Renderer(), fonts);
    const SdlTextCache::Line line = cache.Get(name, 24, false, false, 0xF2BF4C);
    ASSERT_NE(line.texture, nullptr);
    EXPECT_TRUE(line.ownColours);
    EXPECT_EQ(line.width, mixed) << "drawn as wide as the layout measured it";
    EXPECT_FALSE(cache.Get("Sari", 24, false).ownColours);
    // The ink is part of a mixed line: another colour is another line.
    EXPECT_NE(cache.Get(name, 24, false, false, 0xFFFFFF).texture, line.texture);
}

}  // namespace
}  // namespace engine
