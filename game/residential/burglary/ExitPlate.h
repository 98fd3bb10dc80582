#pragma once
// The door's "KELUAR" plate: a dark green board with the word in white block letters, drawn in
// code so that it needs no font on the device and reads the same in every build. Its picture is
// shown on a quad in the house, depth-tested like the door it hangs on.

#include <memory>

#include "engine/render/PixelImage.h"

namespace kv {

class ExitPlate {
public:
    static constexpr int Width = 240;  // a 120 x 36 board at two pixels a point
    static constexpr int Height = 72;

    // Made once, shared by every house.
    static std::shared_ptr<const engine::PixelImage> Picture();
    static engine::PixelImage Draw();
};

}  // namespace kv
