#pragma once
// MotorPedalIcon: the pedal picture drawn as a mesh of flat quads, a tall narrow gas pedal with
// four ridges or a wide flat brake with three.

#include <array>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace kv {

class MotorPedalIcon : public engine::Graphic {
public:
    // One quad as fractions (x, y, width, height) of the graphic's rectangle, from the bottom
    // left, and whether it takes the graphic's colour (else its own fixed colour).
    struct Quad {
        engine::Rect fraction;
        bool tinted = true;
        engine::Color color = engine::Color::White();
    };
    static constexpr int kMaxQuads = 8;

    MotorPedalIcon() = default;
    MotorPedalIcon(const MotorPedalIcon&) = default;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<MotorPedalIcon>(*this);
    }

    bool Brake() const { return brake_; }
    void SetBrake(bool brake);

    // The quads of the gas (brake false) or brake picture, in drawing order; returns how many.
    static int Quads(bool brake, std::array<Quad, kMaxQuads>& out);

    void OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                        float referencePixelsPerUnit) const override;

private:
    bool brake_ = false;
};

}  // namespace kv
