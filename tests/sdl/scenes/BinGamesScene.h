#pragma once
// A test screen that opens the two bin games with fixed seeds, for the scenario scripts and the
// screenshots. Layout (canvas units, 1600 x 900, y down from the panel's top-left corner):
//   Karambol (button)     60,  60  360 x 90   opens the carrom window with kCarromSeed
//   Ular Tangga (button)  60, 180  360 x 90   opens the snakes window with kSnakesSeed
//   Hasil (text)         480,  60  800 x 90   "Hasil: <the text the window was given>"
//   Panggilan (text)     480, 180  800 x 90   "Panggilan: N", calls of the result function
// The panel sits at 100, 100 on the canvas, 1400 x 700; the windows draw above it.
// With kCarromSeed a tap on the board's centre aims the master into a winning shot; with
// kSnakesSeed the throw is a 3 that climbs the ladder to square 18.

namespace engine {

class Scene;

namespace testscenes {

inline constexpr const char* kBinGamesScene = "BinGames";
inline constexpr int kCarromSeed = 22;
inline constexpr int kSnakesSeed = 6;

void BuildBinGamesScene(Scene& scene);

}  // namespace testscenes
}  // namespace engine
