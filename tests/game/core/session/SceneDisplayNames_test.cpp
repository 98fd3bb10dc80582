// The names the player reads for scenes, and old names in stored texts.
#include "game/core/session/SceneDisplayNames.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The pair "GamePlay" and "gameplay" fixes that the lookup minds case: the first gets its shown
// name, the second comes back as it went in. A scene without a shown name, or an empty one, also
// comes back unchanged, so callers get a string they can print.
TEST(SceneDisplayNamesTest, ScenesWithAShownNameAndOthersUnchanged) {
    struct Case {
        const char* scene;
        const char* shown;
    };
    for (const Case c :
         {Case{"GamePlay", "Pinggiran Kota"}, Case{"KontrakanInterior", "Kamar Kontrakan"},
          Case{"HighwaySilver", "Pusat Kota"}, Case{"Perumahan", "Perumahan Kota"},
          Case{"HighwayUTurnTopDown", "Metropolitan"}, Case{"MainMenu", "Main Menu"},
          Case{"Derode", "Derode"}, Case{"IsometricStealth", "IsometricStealth"},
          Case{"gameplay", "gameplay"}, Case{"", ""}}) {
        EXPECT_EQ(SceneDisplayNames::ForScene(c.scene), c.shown) << c.scene;
    }
}

// Replacement works on whole words: "Perumahan." changes, "Perumahannya" and "PerumahanBaru" do
// not. A name that already has its new form must stay as it is, or a text rewritten twice would
// end in "Perumahan Kota Kota". Bare "Highway" stays too; it changes only behind "Warung Makan",
// in either case.
TEST(SceneDisplayNamesTest, OldNamesInStoredTextsAreRewrittenInOrder) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"", ""},
        {"Perumahan", "Perumahan Kota"},
        {"Ke Perumahan.", "Ke Perumahan Kota."},
        {"Perumahan Kota", "Perumahan Kota"},
        {"Perumahannya luas", "Perumahannya luas"},
        {"PerumahanBaru", "PerumahanBaru"},
        {"Perumahan dan Perumahan Kota", "Perumahan Kota dan Perumahan Kota"},
        {"Ke Kampung", "Ke Pinggiran Kota"},
        {"pulang ke kampung", "pulang ke Pinggiran Kota"},
        {"Ke kampung", "Ke kampung"},
        {"HighwayUTurnTopDown", "Metropolitan"},
        {"Dari HighwaySilver ke GamePlay", "Dari Pusat Kota ke Pinggiran Kota"},
        {"MainMenu", "Main Menu"},
        {"Warung Makan Highway", "Warung Makan Pusat Kota"},
        {"beli di warung makan Highway", "beli di warung makan Pusat Kota"},
        {"Highway", "Highway"},
        {"highwaysilver", "highwaysilver"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SceneDisplayNames::ReplaceLegacyNames(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace kv
