#pragma once
// Checks what a player can read: every text drawn on screen is compared with the colour drawn
// behind each of its lines (the canvases' own triangles and textures, sampled where the line
// sits), and texts below a contrast ratio of 4.5 are reported. Works on whatever scenes are
// registered, so every screen that gets a scene builder is checked the same way.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"

namespace kvtest {

struct TextFinding {
    std::string scene;
    std::string path;  // the text's object
    std::string text;
    float ratio = 0;
    engine::Color ink;
    engine::Color behind;
};

std::string Describe(const TextFinding& f);

// Texts now drawn that read below the minimum ratio, tagged with `scene`. `checked`, when
// given, receives the number of drawn texts looked at.
std::vector<TextFinding> AuditDrawnTexts(const std::string& scene, int* checked = nullptr);

// Loads each registered scene of the engine in turn (single mode), lets it run `seconds` of
// frames so entry motions and fades settle, and audits it. `prepare` runs before each load
// (to put records in place a scene expects).
// `checked`, when given, receives the number of drawn texts of each scene.
std::vector<TextFinding> AuditRegisteredScenes(
    engine::Engine& engine, double seconds = 1.0,
    const std::function<void(const std::string&)>& prepare = {},
    std::map<std::string, int>* checked = nullptr);

}  // namespace kvtest
