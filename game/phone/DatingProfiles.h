#pragma once
// The ten people of the dating app. Their index is the profile number everywhere: the match's
// `sender`, her portrait and her full-body picture.

#include <array>
#include <cstdint>
#include <string_view>

namespace kv {

struct DatingProfile {
    std::string_view name;
    std::int32_t age;
    std::string_view bio;
};

struct DatingProfiles {
    static constexpr std::array<DatingProfile, 10> All = {{
        {"Naya", 26, "Hobi cari sarapan enak keliling kota."},
        {"Alya", 27, "Jual buket bunga dan suka merawat tanaman."},
        {"Rani", 25, "Paling senang motoran cari tempat baru."},
        {"Nisa", 28, "Suka bikin kue buat teman dan tetangga."},
        {"Keisha", 24, "Senang baca komik sambil ngopi."},
        {"Dinda", 26, "Kalau ada musik, susah buat diem."},
        {"Sekar", 29, "Suka batik dan jalan-jalan ke museum."},
        {"Maya", 25, "Hobi foto dan berburu jajanan pasar."},
        {"Tari", 27, "Suka merajut dan mampir ke toko buku."},
        {"Hana", 28, "Suka naik angkot sambil cari kuliner baru."},
    }};

    static constexpr bool Known(std::int32_t index) {
        return index >= 0 && index < static_cast<std::int32_t>(All.size());
    }
};

}  // namespace kv
