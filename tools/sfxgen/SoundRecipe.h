#pragma once
// Recipes for the game's sounds: every clip is synthesised from a few layered voices at build
// time, so the tree holds no recorded samples.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Json.h"

namespace kv::sfx {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Layer {
    Wave wave = Wave::Sine;
    double start = 0.0;       // seconds into the clip
    double duration = 0.1;    // seconds, envelope included
    double freqFrom = 440.0;  // Hz, swept exponentially to freqTo
    double freqTo = 440.0;
    double gain = 0.5;
    double attack = 0.005;  // seconds
    double release = 0.05;  // seconds at the end
    double lowpass = 0.0;   // one-pole cutoff in Hz, 0 = off
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
    double tremoloHz = 0.0;     // amplitude wobble
    int repeat = 1;             // copies, `every` seconds apart
    double every = 0.0;
};

struct Recipe {
    std::string path;     // resource path without extension, e.g. "GameplaySfx/Click"
    double length = 0.0;  // 0 = as long as the layers need
    bool loop = false;    // crossfade the tail into the head so the loop has no click
    std::vector<Layer> layers;
};

struct RecipeBook {
    int sampleRate = 22050;
    std::vector<Recipe> recipes;
};

RecipeBook ParseRecipeBook(const engine::Json& json);
engine::AudioClip Render(const Recipe& recipe, int sampleRate);

}  // namespace kv::sfx
