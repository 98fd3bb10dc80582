/*
 * Derives a grocery's behaviour and its Indonesian texts from its category, name and gains.
 * RequiresPreparation and PreparationAction decide which instruction Describe appends, while
 * Description handles two special cases before falling back to Describe. Categories and name
 * prefixes are compared as exact text, so rewording a product can change how it is used.
 */
#include "game/shops/GroceryProduct.h"

#include <utility>

namespace kv {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

GroceryProduct::GroceryProduct(std::string_view rowId, std::string name, std::string category,
                               std::int32_t price, std::int32_t hydrationGain,
                               std::int32_t hungerGain, std::int64_t milligrams)
    : id_(std::string(IdPrefix) + std::string(rowId)),
      name_(std::move(name)),
      category_(std::move(category)),
      price_(price),
      hydrationGain_(hydrationGain),
      hungerGain_(hungerGain),
      milligrams_(milligrams) {}

bool GroceryProduct::IsDrink() const {
    return category_ == "Minuman kemasan" || category_ == "Minuman sachet";
}

// Sachet drinks need preparing, and so does instant food unless its name begins with "Roti".
bool GroceryProduct::RequiresPreparation() const {
    if (category_ == "Minuman sachet")
        return true;
    return category_ == "Makanan instan" && !StartsWith(name_, "Roti");
}

std::string GroceryProduct::PreparationAction() const {
    return IsDrink() || StartsWith(name_, "Pop Mie") ? "Seduh" : "Masak";
}

std::string GroceryProduct::Effects() const {
    std::string text;
    if (hydrationGain_ > 0)
        text += "Dehidrasi +" + std::to_string(hydrationGain_);
    // The bullet only separates two gains; a product with one gain shows that alone, and one with
    // neither gives an empty text.
    if (hydrationGain_ > 0 && hungerGain_ > 0)
        text += " \u2022 ";
    if (hungerGain_ > 0)
        text += "Nutrisi +" + std::to_string(hungerGain_);
    return text;
}

std::string GroceryProduct::Describe(bool prepared,
                                     const std::optional<std::string>& effects) const {
    // A given `effects` text replaces the computed one, even when it is empty.
    std::string text = category_ + ". " + (effects ? *effects : Effects()) + " per satuan. ";
    if (!RequiresPreparation() || prepared) {
        text += IsDrink() ? "Pilih Minum untuk mengonsumsi." : "Pilih Makan untuk mengonsumsi.";
    } else {
        text += PreparationAction() + " dahulu melalui inventori.";
    }
    return text;
}

// The text for the unprepared product. Raw ingredients and the gas exchange return early because
// the eat or drink instructions do not fit them.
std::string GroceryProduct::Description() const {
    if (category_ == "Bahan makanan mentah")
        return "Perlu tempat tinggal yang bisa diakses. Simpan bahan di dapur kontrakan sebelum "
               "dimasak.";
    // Compared with the prefixed id, since the constructor puts IdPrefix before the row id.
    if (id_ == "kelontong/tukar-gas-3kg")
        return "Bawa tabung kosong dari dapur. Penukaran mengisi tabung menjadi 100%.";
    return Describe(false, std::nullopt);
}

}  // namespace kv
