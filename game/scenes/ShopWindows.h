#pragma once
// The shop windows of a street: every eatery, grocery kiosk, chain store and motorbike dealer
// the scene has a place for joins the scene's place dispatcher. Run as a part of every street
// scene after its places are made.

namespace engine {
class Scene;
}

namespace kv {

class ShopWindows {
public:
    // The endless street's chain stores, served by the kiosk window at their own prices.
    static constexpr const char* IndomaretId = "IndomaretDerode";
    static constexpr const char* AlfamartId = "AlfamartDerode";
    static constexpr const char* StreetKelontongId = "KelontongDerode";

    // Adds a window for each shop place of `scene` to its dispatcher; nothing without one.
    static void Build(engine::Scene& scene);
};

}  // namespace kv
