/*
 * Measures how readable drawn text is by working out, in plain arithmetic, the colour that lies
 * under it. A walk over the UI fills one list, and its order stands for paint order: for the text
 * at index i, only entries before i can lie behind it. Each line of text gives one sample point in
 * screen space; the graphics covering that point are meshed, sampled and blended from the bottom
 * up, and the ink is compared with the result. The scene-level audit loads and steps each scene
 * before that walk.
 */
#include "tests/game/core/ui/TextContrastAudit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/render/MemoryTextureStore.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalker.h"
#include "game/core/ui/UITextContrast.h"

namespace kvtest {

namespace {

using engine::Color;
using engine::Vec2;

// The clip is held by value because the visit carries only a pointer to it, and BehindPoint reads
// it after the walk has ended. It means something only while clipped is true.
struct Drawn {
    engine::UiVisit visit;
    engine::Rect clip;
    bool clipped = false;
};

class Collector : public engine::UiVisitor {
public:
    void Visit(const engine::UiVisit& v) override {
        Drawn d{v, {}, v.clip != nullptr};
        if (v.clip != nullptr)
            d.clip = *v.clip;
        drawn.push_back(d);
    }
    std::vector<Drawn> drawn;
};

// Samples bilinearly. White stands in for whatever cannot be read, so GraphicAt's product is then
// just the vertex colour.
Color Texel(engine::TextureId id, Vec2 uv) {
    if (id == engine::kWhiteTexture)
        return Color::White();
    auto* store = dynamic_cast<engine::MemoryTextureStore*>(&engine::Textures());
    const engine::PixelImage* image = store != nullptr ? store->Find(id) : nullptr;
    if (image == nullptr || image->Empty())
        return Color::White();
    // Texel centres sit at half positions, hence the shift. In an image 4 wide, uv.x 0.5 gives x
    // 1.5, so x0 is 1 and tx 0.5: an even mix of columns 1 and 2.
    const float x = uv.x * static_cast<float>(image->Width()) - 0.5f;
    const float y = uv.y * static_cast<float>(image->Height()) - 0.5f;
    // At uv.x 0, x is -0.5 and floor gives x0 -1 with tx 0.5. A bare cast would round towards zero
    // and make the weight negative.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    auto at = [&](int px, int py) {
        return engine::ToColor(image->At(std::clamp(px, 0, image->Width() - 1),
                                         std::clamp(py, 0, image->Height() - 1)));
    };
    const float tx = x - static_cast<float>(x0), ty = y - static_cast<float>(y0);
    return engine::Lerp(engine::Lerp(at(x0, y0), at(x0 + 1, y0), tx),
                        engine::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
}

// The graphic's colour at a local point (alpha 0 where it draws nothing).
Color GraphicAt(const engine::UiVisit& v, Vec2 local, engine::MeshBuilder& mesh) {
    mesh.Clear();
    v.graphic->OnPopulateMesh(mesh, v.rect, v.referencePixelsPerUnit);
    const auto& verts = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const engine::DrawVertex& a = verts[idx[i]];
        const engine::DrawVertex& b = verts[idx[i + 1]];
        const engine::DrawVertex& c = verts[idx[i + 2]];
        const Vec2 ab = b.position - a.position, ac = c.position - a.position;
        const Vec2 ap = local - a.position;
        // Twice the signed area. Dividing by it cancels the sign, so both windings work. With a
        // (0,0), b (10,0), c (0,10) and the point (2,3), det is 100, u 0.2, w 0.3 and t 0.5.
        const float det = ab.x * ac.y - ab.y * ac.x;
        if (std::fabs(det) < 1e-12f)
            continue;
        const float u = (ap.x * ac.y - ap.y * ac.x) / det;
        const float w = (ab.x * ap.y - ab.y * ap.x) / det;
        // The small slack keeps a point on the edge shared by two triangles from being rejected by
        // both through rounding.
        if (u < -1e-5f || w < -1e-5f || u + w > 1 + 1e-5f)
            continue;
        const float t = 1 - u - w;
        const Color ca = engine::ToColor(a.color), cb = engine::ToColor(b.color);
        const Color cc = engine::ToColor(c.color);
        const Color vertex = ca * t + cb * u + cc * w;
        const Vec2 uv = a.uv * t + b.uv * u + c.uv * w;
        return vertex * Texel(v.graphic->MainTexture(), uv);
    }
    return Color::Clear();
}

Color BehindPoint(const std::vector<Drawn>& drawn, std::size_t textIndex, Vec2 screen,
                  engine::MeshBuilder& mesh) {
    Color colour = kv::UITextContrast::Base;
    for (std::size_t i = 0; i < textIndex; ++i) {
        const Drawn& d = drawn[i];
        if (!d.visit.drawn || dynamic_cast<const engine::Text*>(d.visit.graphic) != nullptr) {
            continue;
        }
        // The clip is tested in screen space, before the point is taken into the graphic's local
        // space for the rect test.
        if (d.clipped && !d.clip.Contains(screen))
            continue;
        engine::Affine2 inverse;
        if (!d.visit.world.Invert(inverse))
            continue;
        const Vec2 local = inverse.Apply(screen);
        if (!d.visit.rect.Contains(local))
            continue;
        Color c = GraphicAt(d.visit, local, mesh) * d.visit.graphic->CurrentTint();
        c.a *= d.visit.group.alpha;
        colour = {c.r * c.a + colour.r * (1 - c.a), c.g * c.a + colour.g * (1 - c.a),
                  c.b * c.a + colour.b * (1 - c.a), 1};
    }
    return colour;
}

}  // namespace

std::string Describe(const TextFinding& f) {
    std::ostringstream s;
    s << f.scene << ": \"" << f.text << "\" at " << f.path << " reads " << f.ratio << ":1 (ink "
      << f.ink.r << "," << f.ink.g << "," << f.ink.b << "," << f.ink.a << " over " << f.behind.r
      << "," << f.behind.g << "," << f.behind.b << ")";
    return s.str();
}

std::vector<TextFinding> AuditDrawnTexts(const std::string& scene, int* checked) {
    engine::UiWalker walker;
    Collector collector;
    walker.Walk(collector, false);
    std::vector<TextFinding> findings;
    engine::MeshBuilder mesh;
    if (checked != nullptr)
        *checked = 0;
    for (std::size_t i = 0; i < collector.drawn.size(); ++i) {
        const engine::UiVisit& v = collector.drawn[i].visit;
        const auto* text = dynamic_cast<const engine::Text*>(v.graphic);
        if (text == nullptr || !v.drawn)
            continue;
        Color ink = text->color * text->CurrentTint();
        ink.a *= v.group.alpha;
        // Skipped before the count goes up, so faded-out texts are not part of checked.
        if (ink.a <= 0.01f)
            continue;
        if (checked != nullptr)
            ++*checked;
        const engine::TextLayout& layout = text->Layout();
        // Moves the sample off the line's origin into the letters: an ascent of 20 lifts it by 7.
        const float lift = text->activeFont().Ascent(layout.FontSize(), text->style()) * 0.35f;
        // Starts above any real ratio, so a text whose lines are all empty is never reported.
        float worst = 1e9f;
        Color worstBehind;
        for (const engine::TextLine& line : layout.Lines()) {
            if (line.length == 0)
                continue;
            const Vec2 local = v.rect.min() + line.origin + Vec2{line.width * 0.5f, lift};
            const Vec2 screen = v.world.Apply(local);
            const Color behind = BehindPoint(collector.drawn, i, screen, mesh);
            // Translucent ink is first laid over the background, since that mix is the colour
            // seen.
            const float ratio =
                kv::UITextContrast::Ratio(kv::UITextContrast::Over(ink, behind), behind);
            if (ratio < worst) {
                worst = ratio;
                worstBehind = behind;
            }
        }
        if (worst < kv::UITextContrast::MinimumRatio) {
            findings.push_back({scene, v.object->path(), text->text, worst, ink, worstBehind});
        }
    }
    return findings;
}

std::vector<TextFinding> AuditRegisteredScenes(
    engine::Engine& engine, double seconds, const std::function<void(const std::string&)>& prepare,
    std::map<std::string, int>* checked) {
    std::vector<TextFinding> findings;
    for (const std::string& name : engine.scenes().RegisteredScenes()) {
        if (prepare)
            prepare(name);
        engine.scenes().LoadScene(name);
        // With zero seconds no step runs and the scene is audited just as loaded.
        for (double t = 0; t < seconds; t += 0.1)
            engine.Step(0.1);
        int count = 0;
        auto found = AuditDrawnTexts(name, &count);
        if (checked != nullptr)
            (*checked)[name] = count;
        findings.insert(findings.end(), found.begin(), found.end());
    }
    return findings;
}

}  // namespace kvtest
