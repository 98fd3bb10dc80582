#pragma once
// A test screen that shows the phone's app pages one at a time on a stand-in phone, over a life
// in which every contact has something for the player, for the scenario scripts and the
// screenshots. Layout (canvas units, 1600 x 900, y down from the top-left corner):
//   page buttons        60, 60 + 80 i   300 x 64   "WA", "Kontak", "SMS", "Telepon", "Dompet",
//                                                   "Kalender", "Data Seluler"
//   Shown (text)        60, 660         420 x 50   "Halaman: <page>", "Panggilan: N" after calls
//   Phone               585, 38         412 x 756 at scale 1.1, its page box "Phone/Display/Page"
// A WA or Kontak row opens the chat; the chat's back button returns to its list; the Telepon
// button counts calls.

namespace engine {

class Scene;

namespace testscenes {

inline constexpr const char* kPhonePagesScene = "PhonePages";

void BuildPhonePagesScene(Scene& scene);

}  // namespace testscenes
}  // namespace engine
