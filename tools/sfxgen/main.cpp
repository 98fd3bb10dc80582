// kv_sfxgen RECIPES.json OUTDIR: writes OUTDIR/<path>.wav for every recipe.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/sfxgen/SoundRecipe.h"

// The whole book is parsed before anything is written, so a malformed recipe leaves the output
// directory untouched. A later failure keeps the files already done. Exits with 2 for wrong usage
// and 1 for an exception.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kv_sfxgen RECIPES.json OUTDIR\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        auto book = kv::sfx::ParseRecipeBook(engine::Json::parse(in));
        std::filesystem::path out(argv[2]);
        for (const auto& recipe : book.recipes) {
            auto file = out / (recipe.path + ".wav");
            // The recipe path may contain folders, as in "GameplaySfx/Click", and opening an
            // output stream doesn't create them.
            std::filesystem::create_directories(file.parent_path());
            auto bytes = engine::EncodeWav(kv::sfx::Render(recipe, book.sampleRate));
            std::ofstream os(file, std::ios::binary);
            os.write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size()));
            if (!os)
                throw std::runtime_error("cannot write " + file.string());
        }
    } catch (const std::exception& e) {
        std::cerr << "kv_sfxgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
