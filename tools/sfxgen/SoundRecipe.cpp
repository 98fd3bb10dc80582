/*
 * Turns a JSON recipe book into layered voices and renders each recipe to 16-bit mono samples.
 * Parsing flattens everything to Layer values, a melody becoming one layer per note, so rendering
 * knows nothing of notes or tempo. Render then sizes one buffer of doubles, lets each layer add
 * itself to it, folds the loop seam and last of all scales the peak, since both the summing and
 * the folding change it. Bad recipes are reported by exceptions.
 */
#include "tools/sfxgen/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace kv::sfx {
namespace {

Wave ParseWave(const std::string& name) {
    if (name == "sine")
        return Wave::Sine;
    if (name == "square")
        return Wave::Square;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
    if (name == "noise")
        return Wave::Noise;
    throw std::runtime_error("unknown wave '" + name + "'");
}

// Equal temperament: 12 semitones double the frequency. Note 69 gives 440 Hz, 81 gives 880 Hz, and
// fractional notes fall in between.
double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Layer ParseLayer(const engine::Json& j) {
    Layer l;
    std::string wave = "sine";
    engine::ReadKey(j, "wave", wave);
    l.wave = ParseWave(wave);
    engine::ReadKey(j, "start", l.start);
    engine::ReadKey(j, "duration", l.duration);
    if (j.contains("note")) {
        double note = 69;
        engine::ReadKey(j, "note", note);
        l.freqFrom = l.freqTo = MidiToHz(note);
    }
    // Read after "note", so "freq" wins when both are present. A pair such as [880, 220] sweeps,
    // while a single number holds the pitch. Both ends must be above zero because RenderLayer uses
    // their ratio.
    if (j.contains("freq")) {
        const auto& f = j.at("freq");
        if (f.is_array() && f.size() == 2) {
            l.freqFrom = f[0].get<double>();
            l.freqTo = f[1].get<double>();
        } else {
            l.freqFrom = l.freqTo = f.get<double>();
        }
    }
    engine::ReadKey(j, "gain", l.gain);
    engine::ReadKey(j, "attack", l.attack);
    engine::ReadKey(j, "release", l.release);
    engine::ReadKey(j, "lowpass", l.lowpass);
    engine::ReadKey(j, "vibratoHz", l.vibratoHz);
    engine::ReadKey(j, "vibratoDepth", l.vibratoDepth);
    engine::ReadKey(j, "tremoloHz", l.tremoloHz);
    engine::ReadKey(j, "repeat", l.repeat);
    engine::ReadKey(j, "every", l.every);
    return l;
}

// A melody line: [beat, beats, midi note] triples at a tempo, each turned into a layer.
void AppendSequence(const engine::Json& j, std::vector<Layer>& out) {
    double bpm = 100;
    engine::ReadKey(j, "bpm", bpm);
    // The entry supplies the shared timbre; each note then overrides start, duration and pitch.
    // Repeat and every are kept, so they repeat each note and with it the whole line.
    Layer base = ParseLayer(j);
    // Seconds per beat, so bpm must not be zero. At 120 a beat is 0.5 s, and [2, 1, 69] starts at
    // 1.0 s and lasts 0.5 s at 440 Hz.
    double beat = 60.0 / bpm;
    for (const auto& n : j.at("notes")) {
        Layer l = base;
        l.start = n.at(0).get<double>() * beat;
        l.duration = n.at(1).get<double>() * beat;
        l.freqFrom = l.freqTo = MidiToHz(n.at(2).get<double>());
        out.push_back(l);
    }
}

// Deterministic noise so every build writes the same bytes.
struct Noise {
    // The seed must be nonzero: the shifts and xors below would keep a zero state at zero forever.
    std::uint32_t state = 0x9e3779b9u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0;
    }
};

double Oscillate(Wave wave, double phase, Noise& noise) {
    // Phase counts whole cycles, so only the fraction matters: 3.25 becomes 0.25, the crest of the
    // sine.
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * p);
        case Wave::Square:
            return p < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            return 4.0 * std::abs(p - 0.5) - 1.0;
        case Wave::Saw:
            return 2.0 * p - 1.0;
        case Wave::Noise:
            // Ignores the phase, so pitch, sweep and vibrato have no effect on a noise layer.
            return noise.Next();
    }
    return 0.0;
}

// Multiplies the attack and release ramps. With duration 0.1 and release 0.05, t = 0.075 leaves
// 0.025 s and gives 0.5. If the ramps overlap in a short layer, the level never reaches 1. A zero
// attack or release skips its ramp and the division.
double Envelope(const Layer& l, double t) {
    double a = l.attack > 0 ? std::min(1.0, t / l.attack) : 1.0;
    double left = l.duration - t;
    double r = l.release > 0 ? std::clamp(left / l.release, 0.0, 1.0) : 1.0;
    return a * r;
}

void RenderLayer(const Layer& l, int rate, std::vector<double>& mix) {
    // Lives outside the copy loop, so repeated noise bursts differ from one another, yet each
    // layer starts from the same seed and its output doesn't depend on other layers.
    Noise noise;
    for (int copy = 0; copy < std::max(1, l.repeat); ++copy) {
        double start = l.start + copy * l.every;
        // Start must not be negative, as the cast to an unsigned index has no defined result then.
        auto first = static_cast<std::size_t>(start * rate);
        auto count = static_cast<std::size_t>(l.duration * rate);
        double phase = 0.0, filtered = 0.0;
        // Smoothing factor of the one-pole filter: 1000 Hz at a rate of 22050 gives about 0.25,
        // and 1 passes the signal unchanged.
        double alpha =
            l.lowpass > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * l.lowpass / rate) : 1.0;
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            double t = static_cast<double>(i) / rate;
            double k = l.duration > 0 ? t / l.duration : 0.0;
            // Equal times cover equal ratios: 880 to 220 passes 440 halfway.
            double freq = l.freqFrom * std::pow(l.freqTo / l.freqFrom, k);
            if (l.vibratoHz > 0) {
                freq *= 1.0 + l.vibratoDepth * std::sin(2.0 * std::numbers::pi * l.vibratoHz * t);
            }
            // Summing the steps keeps the wave continuous while the frequency moves; computing it
            // from freq * t would make it jump.
            phase += freq / rate;
            double s = Oscillate(l.wave, phase, noise);
            filtered += alpha * (s - filtered);
            double amp = l.gain * Envelope(l, t);
            if (l.tremoloHz > 0) {
                // Swings between 0.2 and 1.0, so tremolo only lowers the level.
                amp *= 0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * l.tremoloHz * t);
            }
            mix[first + i] += filtered * amp;
        }
    }
}

}  // namespace

RecipeBook ParseRecipeBook(const engine::Json& json) {
    RecipeBook book;
    engine::ReadKey(json, "sampleRate", book.sampleRate);
    for (const auto& r : json.at("sounds")) {
        Recipe recipe;
        engine::ReadKey(r, "path", recipe.path);
        engine::ReadKey(r, "length", recipe.length);
        engine::ReadKey(r, "loop", recipe.loop);
        if (recipe.path.empty())
            throw std::runtime_error("a sound without a path");
        if (r.contains("layers")) {
            for (const auto& l : r.at("layers")) {
                if (l.contains("notes")) {
                    AppendSequence(l, recipe.layers);
                } else {
                    recipe.layers.push_back(ParseLayer(l));
                }
            }
        }
        // Checked after expansion, so a sound whose only entry has an empty "notes" list is
        // refused too.
        if (recipe.layers.empty())
            throw std::runtime_error(recipe.path + ": no layers");
        book.recipes.push_back(std::move(recipe));
    }
    return book;
}

engine::AudioClip Render(const Recipe& recipe, int rate) {
    double length = recipe.length;
    if (length <= 0) {
        for (const Layer& l : recipe.layers) {
            // End of the last copy: start 0.1, repeat 3, every 0.2 and duration 0.1 give 0.6 s.
            // The max matches RenderLayer, which plays at least one copy.
            length = std::max(length, l.start + (std::max(1, l.repeat) - 1) * l.every + l.duration);
        }
    }
    std::vector<double> mix(static_cast<std::size_t>(length * rate) + 1, 0.0);
    for (const Layer& l : recipe.layers)
        RenderLayer(l, rate, mix);
    if (recipe.loop) {
        // Fold the last 20 ms over the first so the seam is continuous.
        std::size_t fade =
            std::min<std::size_t>(mix.size() / 4, static_cast<std::size_t>(rate / 50));
        std::size_t tail = mix.size() - fade;
        for (std::size_t i = 0; i < fade; ++i) {
            // At i = 0 the sample comes wholly from mix[tail], the natural successor of the last
            // sample kept, so the wrap is smooth; the head then fades in. At 22050 the fade is up
            // to 441 samples, and the clip gets shorter by that much.
            double w = static_cast<double>(i) / fade;
            mix[i] = mix[i] * w + mix[tail + i] * (1.0 - w);
        }
        mix.resize(tail);
    }
    double peak = 0.0;
    for (double s : mix)
        peak = std::max(peak, std::abs(s));
    // Quiet clips are not boosted. A peak of 1.96 gives 0.5, which also keeps the rounded values
    // within 16 bits.
    double scale = peak > 0.98 ? 0.98 / peak : 1.0;  // never clip
    engine::AudioClip clip;
    // Without a slash, rfind returns npos and adding 1 wraps to 0, which keeps the whole path.
    clip.name = recipe.path.substr(recipe.path.rfind('/') + 1);
    clip.sampleRate = rate;
    clip.channels = 1;
    clip.samples.reserve(mix.size());
    for (double s : mix) {
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(s * scale * 32767.0)));
    }
    return clip;
}

}  // namespace kv::sfx
