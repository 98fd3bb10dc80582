#pragma once
// A test screen that opens the taxi job's pickup map, for the scenario scripts and the
// screenshots. Layout (canvas units, 1600 x 900, y down from the panel's top-left corner):
//   Buka Peta (button)  60, 60  360 x 90   opens the map (made on the first tap)
//   Hasil (text)       480, 60  800 x 90   "Hasil: -", then "Hasil: Sampai" once the pin is
//                                          reached and "Hasil: Ditutup" when the map is closed
//   Gagal (button)      60, 180 360 x 90   makes the next arrivals refuse, as a failed save
// The panel sits at 100, 100 on the canvas, 1400 x 700; the map draws above it.

namespace engine {

class Scene;

namespace testscenes {

inline constexpr const char* kOjolMapScene = "OjolMap";

void BuildOjolMapScene(Scene& scene);

}  // namespace testscenes
}  // namespace engine
