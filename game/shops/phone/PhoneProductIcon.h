#pragma once
// The little phone drawn on each model button of the phone counter: the back with its camera
// block seen behind the front with its screen, flat quads with a soft vertical gradient, in the
// model's own colour with as many lenses as the model has.

#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/MeshGraphic.h"

namespace kv {

class PhoneProductIcon : public engine::MeshGraphic {
public:
    // One quad in fractions of the icon's rectangle (y up), shaded from bottom to top.
    struct Piece {
        float x, y, w, h;
        engine::Color bottom, top;
    };

    // The quads of a phone of `colour` with `cameras` lenses, in drawing order.
    static std::vector<Piece> Pieces(engine::Color colour, int cameras);

    void Configure(engine::Color colour, int cameras);
    engine::Color Colour() const { return colour_; }
    int CameraCount() const { return cameraCount_; }

    void OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                        float referencePixelsPerUnit) const override;

private:
    engine::Color colour_ = engine::Color::White();
    int cameraCount_ = 1;
};

}  // namespace kv
