#pragma once
// The PLN app: prepaid electricity tokens for the rented room's bathing place. A kWh picker
// from the smallest token up to the largest whose price a wallet can hold, the price with its
// admin fee, and the purchase through the life's token rule, which puts money and token back
// when the save fails.

#include <cstdint>

namespace engine {
class RectTransform;
}

namespace kv {

class PhonePageHost;

class PhonePlnPage {
public:
    static constexpr const char* BoughtText = "Token {0} kWh berhasil ditambahkan.";
    static constexpr const char* FailedText = "Pembelian gagal. Coba lagi.";
    static constexpr const char* ShortText = "Saldo dompet tidak cukup.";

    static void Draw(PhonePageHost& host, engine::RectTransform& content);
    // Whether the picker may move from `kwh` by `step`.
    static bool CanStep(std::int32_t kwh, int step);
};

}  // namespace kv
