// kv_modelgen OUTDIR RECIPE.json... [--preview DIR] [--list]: writes OUTDIR/<variant>.glb for
// every variant of every recipe; --preview also draws a contact sheet of each variant into DIR.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/modelgen/ModelGenerator.h"
#include "tools/modelgen/PreviewRenderer.h"

// Bare words are taken by position: the first is the output directory, the others are recipes. Bad
// usage exits with 2, an exception while generating with 1. Files are written as each variant is
// built, so those finished before a failure stay on disk.
int main(int argc, char** argv) {
    std::vector<std::string> recipes;
    std::string out, preview;
    bool list = false;
    std::string shotVariant, shotClip;  // --shot VARIANT CLIP TIME YAW FILE: one close-up frame
    float shotTime = 0, shotYaw = 0;
    std::string shotFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (a == "--shot" && i + 5 < argc) {
            // Each ++i consumes one operand, so the order here fixes the command line order and
            // the loop resumes after FILE.
            shotVariant = argv[++i];
            shotClip = argv[++i];
            shotTime = std::stof(argv[++i]);
            shotYaw = std::stof(argv[++i]);
            shotFile = argv[++i];
        } else if (a == "--list")
            list = true;
        else if (out.empty())
            out = a;
        else
            recipes.push_back(a);
    }
    if (out.empty() || recipes.empty()) {
        std::cerr << "usage: kv_modelgen OUTDIR RECIPE.json... [--preview DIR] [--list]\n";
        return 2;
    }
    try {
        std::filesystem::create_directories(out);
        if (!preview.empty())
            std::filesystem::create_directories(preview);
        for (const auto& file : recipes) {
            const auto recipe = kv::modelgen::LoadRecipe(file);
            for (const auto& variant : recipe.variants) {
                const auto model = kv::modelgen::GenerateModel(recipe, variant);
                const auto bytes = kv::modelgen::WriteGlb(model);
                const auto path = std::filesystem::path(out) / (variant.name + ".glb");
                std::ofstream os(path, std::ios::binary);
                os.write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<std::streamsize>(bytes.size()));
                // Streams don't throw by default, so this one check catches both a failed open and
                // a failed write.
                if (!os)
                    throw std::runtime_error("cannot write " + path.string());
                if (list)
                    for (const auto& c : model.clips)
                        std::cout << variant.name << " " << c.name << " " << c.length << "\n";
                if (variant.name == shotVariant)
                    for (const auto& c : model.clips)
                        if (c.name == shotClip) {
                            // Picks the first frame at or after shotTime, else the last one. With
                            // times 0, 0.5 and 1.0, a shotTime of 0.6 gives frame 2, and so does
                            // 5.0. Writing f + 1 < size rather than f < size - 1 keeps an empty
                            // list from wrapping around; f then stays 0.
                            std::size_t f = 0;
                            while (f + 1 < c.times.size() && c.times[f] < shotTime)
                                ++f;
                            kv::modelgen::WritePng(
                                kv::modelgen::RenderPreview(model, &c, f, shotYaw, 512, 2.2f, 0.9f),
                                shotFile);
                        }
                if (!preview.empty()) {
                    // The returned names are printed in order as the sheet's row labels, so a
                    // reader can tell which row is which.
                    const auto names = kv::modelgen::WriteContactSheet(model, preview);
                    std::cout << variant.name << ".png rows:";
                    for (const auto& n : names)
                        std::cout << " " << n;
                    std::cout << "\n";
                }
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "kv_modelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
