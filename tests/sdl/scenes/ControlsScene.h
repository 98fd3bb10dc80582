#pragma once
// A test screen with one of every control and a label that shows what each one did, for the
// scenario scripts and the screenshot test. Layout (canvas units, 1600 x 900, y down from the
// panel's top-left corner):
//   Tambah (button)      150,  50  300 x 80   -> Counter "Hitungan: N"
//   Terkunci (button)    150, 150  300 x 80   not interactable, shows "Tambah Lagi"
//   Nama (input field)   150, 250  400 x 60   -> Greeting "Halo, <text>"
//   Volume (slider)      150, 350  400 x 40   -> VolumeValue "Volume: N%" (starts at 50%)
//   Setuju (toggle)      150, 430   40 x 40   -> SetujuValue "Setuju: ya/tidak"
//   Daftar (scroll view) 900,  50  400 x 300, 20 rows of 50 -> DaftarValue "Gulir: N%"
// The panel sits at 100, 100 on the canvas, 1400 x 700.

#include "engine/render/Color.h"

namespace engine {

class Scene;

namespace testscenes {

inline constexpr const char* kControlsScene = "UiControls";
inline constexpr Color kPanelColor{0.15f, 0.2f, 0.3f, 1};
inline constexpr Color kButtonColor{0.95f, 0.75f, 0.2f, 1};
inline constexpr Color kLabelColor{0.05f, 0.05f, 0.05f, 1};

void BuildControlsScene(Scene& scene);

}  // namespace testscenes
}  // namespace engine
