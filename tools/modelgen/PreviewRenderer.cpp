/*
 * Turns a baked model into PNG pictures on the CPU. WriteContactSheet asks RenderPreview for small
 * square images, blends them onto larger sheets with Blit and hands the sheets to WritePng, which
 * stores what EncodePng returns. RenderPreview poses a skeleton, skins the triangles with it,
 * drops those facing away and passes the rest to Fill, which settles overlaps through a depth
 * buffer made afresh for each image. Rendered images start fully transparent, and Blit relies on
 * that alpha to let the sheet's background show through.
 */
#include "tools/modelgen/PreviewRenderer.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "tools/modelgen/SkeletonPose.h"

namespace kv::modelgen {
namespace {

using engine::Quat;
using engine::Vec3;

// A projected vertex: x and y in pixels with y growing downward, z the depth along the view in
// model units, where smaller is nearer.
struct Screen {
    float x, y, z;
};

// Tests the centre of each pixel in the triangle's bounding box. The box is clamped to the image,
// so a triangle wholly outside gives an empty loop and no write lands out of bounds.
void Fill(PreviewImage& img, std::vector<float>& depth, Screen a, Screen b, Screen c,
          const std::uint8_t rgb[3]) {
    const float minX = std::max(0.0f, std::floor(std::min({a.x, b.x, c.x})));
    const float maxX =
        std::min(static_cast<float>(img.width - 1), std::ceil(std::max({a.x, b.x, c.x})));
    const float minY = std::max(0.0f, std::floor(std::min({a.y, b.y, c.y})));
    const float maxY =
        std::min(static_cast<float>(img.height - 1), std::ceil(std::max({a.y, b.y, c.y})));
    // Twice the signed area. Its sign follows the winding, and dividing by it below makes the
    // weights positive inside the triangle for either winding. Near zero the triangle is edge-on
    // and the division would blow up, so it is skipped.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-8f)
        return;
    for (float y = minY; y <= maxY; ++y)
        for (float x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float w2 = 1 - w0 - w1;
            // A centre exactly on an edge has a zero weight and counts as inside, so triangles
            // sharing that edge leave no gap there.
            if (w0 < 0 || w1 < 0 || w2 < 0)
                continue;
            const float z = w0 * a.z + w1 * b.z + w2 * c.z;
            const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                           static_cast<std::size_t>(x);
            // On equal depth the triangle drawn first stays.
            if (z >= depth[i])
                continue;
            depth[i] = z;
            std::copy(rgb, rgb + 3, img.rgba.begin() + static_cast<long>(i * 4));
            img.rgba[i * 4 + 3] = 255;
        }
}

// Maps 0..1 to 0..255 with rounding: 0.5 gives 127.5 + 0.5 = 128. Values outside the range are
// clamped, which the lighting needs because it can exceed 1.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Alpha-blends cell with its top left corner at x, y. What hangs over the right or bottom edge is
// cut off, but x and y themselves must not be negative.
void PreviewImage::Blit(const PreviewImage& cell, int x, int y) {
    for (int r = 0; r < cell.height; ++r)
        for (int c = 0; c < cell.width; ++c) {
            if (x + c >= width || y + r >= height)
                continue;
            const auto s = static_cast<std::size_t>(r * cell.width + c) * 4;
            const auto d = static_cast<std::size_t>((y + r) * width + x + c) * 4;
            const float a = cell.rgba[s + 3] / 255.0f;
            // Both colours are in 0..255 here, so the mix is divided by 255 before Byte scales it
            // up again.
            for (int k = 0; k < 3; ++k)
                rgba[d + static_cast<std::size_t>(k)] =
                    Byte((cell.rgba[s + static_cast<std::size_t>(k)] * a +
                          rgba[d + static_cast<std::size_t>(k)] * (1 - a)) /
                         255.0f);
            rgba[d + 3] = 255;
        }
}

// The frame must exist in every rotation track of the clip, and the clip must have a track for
// each bone of the recipe. Model and clip are only read.
PreviewImage RenderPreview(const ModelOutput& model, const BakedClip* clip, std::size_t frame,
                           float yaw, int size, float view, float centreY) {
    const ModelRecipe& r = *model.recipe;
    SkeletonPose pose(r.bones, model.variant->scale);
    if (clip) {
        for (std::size_t b = 0; b < r.bones.size(); ++b) {
            // A bone with an empty position track keeps the scaled rest offset the pose was built
            // with.
            pose.Rotation(static_cast<int>(b)) = clip->rot[b][frame];
            if (!clip->pos[b].empty())
                pose.Position(static_cast<int>(b)) = clip->pos[b][frame];
        }
    }
    // The local values set above reach the world transforms only through this call, and skinning
    // reads the world transforms.
    pose.Solve();
    const Quat turn = Quat::AngleAxis(yaw, {0, 1, 0});
    // Camera as the game's capture: 3.4 m square view, bottom at -0.55, looking along +z.
    const float unit = static_cast<float>(size) / view;
    // Seen along +z with y up, +x lies to the left, hence the flipped x. With view 3.4 and centreY
    // 1.15 the top edge is at 1.7 + 1.15 = 2.85 m, so y = 2.85 lands on row 0 and y = -0.55 on row
    // size.
    auto project = [&](Vec3 p) {
        const Vec3 q = turn * p;
        return Screen{(view / 2 - q.x) * unit, (view / 2 + centreY - q.y) * unit, q.z};
    };
    // Points from the model toward the light. It is compared with normals already turned by yaw,
    // so the light stays fixed to the camera while the model rotates.
    const Vec3 light = Vec3{0.45f, 0.75f, -0.55f}.Normalized();
    PreviewImage img(size, size);
    std::vector<float> depth(static_cast<std::size_t>(size * size), 1e9f);
    for (const auto& g : model.mesh) {
        // Every three consecutive vertices form one triangle; there is no index list.
        for (std::size_t v = 0; v + 2 < g.vertices.size(); v += 3) {
            Screen s[3];
            Vec3 world[3];
            for (int k = 0; k < 3; ++k) {
                const SkinnedVertex& sv = g.vertices[v + static_cast<std::size_t>(k)];
                Vec3 p;
                // A recipe with no clips that is not humanoid is drawn straight from its vertices,
                // ignoring joints and weights.
                if (model.recipe->clips.empty() && !model.recipe->humanoid) {
                    p = sv.position;
                } else {
                    for (int w = 0; w < 4; ++w) {
                        const float wt = sv.weights[static_cast<std::size_t>(w)];
                        if (wt <= 0)
                            continue;
                        const int b = sv.joints[static_cast<std::size_t>(w)];
                        // The vertex relative to the bone's rest head. Rest rotations are
                        // identity, so subtracting the position is the whole inverse bind; in the
                        // rest pose each term gives back the original position times its weight.
                        const Vec3 local = sv.position - pose.RestWorldPosition(b);
                        p += (pose.WorldPosition(b) + pose.WorldRotation(b) * local) * wt;
                    }
                }
                world[k] = p;
                s[k] = project(p);
            }
            // One normal per triangle, taken from the skinned corners so that it follows the pose.
            // The corner order decides which side is the front.
            Vec3 n = engine::Cross(world[1] - world[0], world[2] - world[0]).Normalized();
            n = turn * n;
            if (n.z > 0.0f)
                continue;  // faces away from a camera looking along +z
            // A base of 0.5, the key light, and a little extra for faces turned to the camera. The
            // sum can reach at most 1.24, and Byte clamps the result.
            const float lit =
                0.5f + 0.62f * std::max(0.0f, engine::Dot(n, light)) + 0.12f * std::max(0.0f, -n.z);
            const std::uint8_t rgb[3] = {Byte(g.color.r * lit), Byte(g.color.g * lit),
                                         Byte(g.color.b * lit)};
            Fill(img, depth, s[0], s[1], s[2], rgb);
        }
    }
    return img;
}

std::vector<std::uint8_t> EncodePng(const PreviewImage& image) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < image.height; ++y) {
        // PNG wants a filter type byte before each row; 0 means the row is stored unfiltered.
        raw.push_back(0);
        const auto row = static_cast<std::size_t>(y * image.width) * 4;
        raw.insert(raw.end(), image.rgba.begin() + static_cast<long>(row),
                   image.rgba.begin() +
                       static_cast<long>(row + static_cast<std::size_t>(image.width) * 4));
    }
    // compressBound gives the worst-case size, so the buffer is large enough. compress2 then
    // replaces packedSize with the real length, and the resize cuts off the unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        throw std::runtime_error("PNG compression failed");
    packed.resize(packedSize);
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // PNG integers are big-endian, so the highest byte goes first.
    auto u32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        for (int i = 3; i >= 0; --i)
            v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
    };
    // The length counts the data alone, while the checksum covers the four type letters and the
    // data.
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        u32(out, static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        u32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    };
    std::vector<std::uint8_t> ihdr;
    u32(ihdr, static_cast<std::uint32_t>(image.width));
    u32(ihdr, static_cast<std::uint32_t>(image.height));
    // Bit depth 8, colour type 6 (RGBA), then the standard compression and filter methods and no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return out;
}

void WritePng(const PreviewImage& image, const std::string& path) {
    const auto png = EncodePng(image);
    std::ofstream os(path, std::ios::binary);
    os.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open also leaves the stream in a failed state, so this one check covers opening and
    // writing.
    if (!os)
        throw std::runtime_error("cannot write " + path);
}

// Clips go two to a row and sixteen to a page, in files ending in _clips1, _clips2 and so on. A
// model without clips gets only the _turn image and an empty list.
std::vector<std::string> WriteContactSheet(const ModelOutput& model, const std::string& dir) {
    constexpr int cell = 192, framesPerClip = 5, clipsPerRow = 2, rowsPerPage = 8;
    constexpr int clipsPerPage = clipsPerRow * rowsPerPage;
    const int cols = framesPerClip * clipsPerRow;
    const std::uint8_t paper[4] = {0xd8, 0xe2, 0xe8, 255};
    std::vector<std::string> names;
    for (std::size_t first = 0; first < model.clips.size(); first += clipsPerPage) {
        const std::size_t count = std::min<std::size_t>(clipsPerPage, model.clips.size() - first);
        // Rounds up so that an odd last clip still gets a row: 5 clips make (5 + 1) / 2 = 3 rows.
        const int rows = static_cast<int>((count + clipsPerRow - 1) / clipsPerRow);
        PreviewImage sheet(cols * cell, rows * cell);
        for (std::size_t i = 0; i < sheet.rgba.size(); i += 4)
            std::copy(paper, paper + 4, sheet.rgba.begin() + static_cast<long>(i));
        for (std::size_t c = 0; c < count; ++c) {
            const auto& clip = model.clips[first + c];
            names.push_back(clip.name);
            const int row = static_cast<int>(c / clipsPerRow);
            const int col0 = static_cast<int>(c % clipsPerRow) * framesPerClip;
            for (int f = 0; f < framesPerClip; ++f) {
                // Spreads the five pictures over the clip with first and last frame included: 31
                // times give frames 0, 7, 15, 22 and 30. The clip needs at least one time.
                const std::size_t frame = static_cast<std::size_t>(f) * (clip.times.size() - 1) /
                                          static_cast<std::size_t>(framesPerClip - 1);
                sheet.Blit(RenderPreview(model, &clip, frame, 115, cell, 2.4f, 1.0f),
                           (col0 + f) * cell, row * cell);
            }
            // A darker bar marks where the next clip starts.
            for (int y = row * cell; y < (row + 1) * cell; ++y)
                for (int x = col0 * cell; x < col0 * cell + 3; ++x) {
                    const auto i = static_cast<std::size_t>(y * sheet.width + x) * 4;
                    sheet.rgba[i] = 40;
                    sheet.rgba[i + 1] = 60;
                    sheet.rgba[i + 2] = 80;
                }
        }
        const std::size_t page = first / clipsPerPage + 1;
        WritePng(sheet, dir + "/" + model.variant->name + "_clips" + std::to_string(page) + ".png");
    }
    // Close-ups of the rest pose turning round, the head near, and the whole body at the size
    // the game draws a pedestrian (256 px for the 3.4 m view).
    PreviewImage turn(8 * cell + 2 * 256, 256);
    for (std::size_t i = 0; i < turn.rgba.size(); i += 4)
        std::copy(paper, paper + 4, turn.rgba.begin() + static_cast<long>(i));
    // Measures the unposed mesh: its height range and its largest distance from the vertical axis
    // along x or z.
    float lo = 1e9f, hi = -1e9f, wide = 0;
    for (const auto& g : model.mesh)
        for (const auto& v : g.vertices) {
            lo = std::min(lo, v.position.y);
            hi = std::max(hi, v.position.y);
            wide = std::max({wide, std::fabs(v.position.x), std::fabs(v.position.z)});
        }
    // Fits the larger of height and width plus a fifth: 1.8 m tall and 0.5 m to the side gives 1.8
    // * 1.2 = 2.16.
    const float view = std::max(hi - lo, 2 * wide) * 1.2f;
    const float turnaround[] = {180, 135, 90, 0, -90, 115, -115};
    for (int i = 0; i < 7; ++i)
        turn.Blit(RenderPreview(model, nullptr, 0, turnaround[i], 256, view, (lo + hi) / 2),
                  i * 200, 0);
    // Shows heights 1.355 to 1.805 m, whatever the measured bounds are.
    turn.Blit(RenderPreview(model, nullptr, 0, 150, 256, 0.45f, 1.58f), 7 * 200 + 40, 0);
    turn.Blit(RenderPreview(model, nullptr, 0, 150, 256), 7 * 200 + 300, 0);
    WritePng(turn, dir + "/" + model.variant->name + "_turn.png");
    return names;
}

}  // namespace kv::modelgen
