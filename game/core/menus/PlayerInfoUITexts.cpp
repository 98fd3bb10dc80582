// The fixed texts of the profile overlay: meter names, creditors, and the help pages.

#include "game/core/menus/PlayerInfoUI.h"
#include "game/player/places/PlaceKeepers.h"

namespace kv {

// The order is the meter index used by the icons and colours of the layout and by the first five
// help pages. Reordering here alone would put names beside the wrong bars.
const std::array<const char*, PlayerInfoUI::MeterCount> PlayerInfoUI::StatNames = {
    "HP", "Energi", "Nutrisi", "Dehidrasi", "Stamina"};

// The array keeps only pointers, so the text returned by PlaceKeepers::Name has to stay alive as
// long as the program does. Position i belongs with Places[i] and debtAmounts[i].
const std::array<const char*, PlayerInfoUI::CreditorCount> PlayerInfoUI::Creditors = {
    PlaceKeepers::Name("Kontrakan"), PlaceKeepers::Name("Warteg"),
    PlaceKeepers::Name("WarungKelontong"), PlaceKeepers::Name("BengkelMotor"),
    PlaceKeepers::Name("NasiPadang")};

const std::array<const char*, PlayerInfoUI::CreditorCount> PlayerInfoUI::Places = {
    "Sewa kontrakan", "Warteg", "Warung kelontong", "Bengkel motor", "Rumah makan Padang"};

// Entry k labels debt row CreditorCount + k, so "Kredit motor" is row 5. The captions also name
// the row objects ("Pinjol Row", "Pinjol Amount"), so rewording one renames its objects too.
const std::array<const char*, PlayerInfoUI::DebtRowCount - PlayerInfoUI::CreditorCount>
    PlayerInfoUI::ExtraCaptions = {"Kredit motor",
                                   "Pinjol",
                                   "Warteg Perumahan Kota",
                                   "Warteg Pusat Kota",
                                   "Warteg Kawasan Ojek",
                                   "Bensin eceran",
                                   "Cicilan HP"};

// Indexed like the help buttons: the five meters first, then the debt page. DetailDescriptions has
// to keep the same order.
const std::array<const char*, PlayerInfoUI::HelpCount> PlayerInfoUI::DetailTitles = {
    "HP - Kesehatan",           "Energi",  "Nutrisi - Asupan tubuh",
    "Dehidrasi - Cairan tubuh", "Stamina", "Catatan utang"};

// Neighbouring literals join into one page, and only the commas separate pages. Dropping one would
// merge two pages, shift those after it and leave the last entry null, still without a compile
// error. The figures are plain text, not taken from the game rules, so a changed rule needs its
// sentence changed by hand, for example the two penalties of 3 that give 3 * 3 = 9.
const std::array<const char*, PlayerInfoUI::HelpCount> PlayerInfoUI::DetailDescriptions = {
    "Menunjukkan kesehatan karakter. Jaga nilainya agar tetap di atas nol.\n\nPukulan warga "
    "mengurangi 10 HP, atau 30 HP jika stamina di bawah 50.\n\nSaat nutrisi mencapai 0, HP "
    "perlahan berkurang. Pengurangan ini juga menjadi 3 kali saat stamina di bawah 50. Dehidrasi "
    "0 juga mengurangi HP meskipun nutrisi masih terisi. Kedua penalti bisa menjadi 9 kali. Jika "
    "HP habis, karakter meninggal.",

    "Tenaga untuk berjalan, berlari, dan bekerja.\n\nBerlari menghabiskan energi lebih cepat "
    "daripada berjalan. Jika energi 0, karakter tidak bisa berlari dan berjalan lebih "
    "lambat.\n\nPulihkan energi dengan tidur atau makan. Menyelesaikan satu batang rokok "
    "menambah 10 energi.",

    "100 berarti nutrisi penuh; 0 berarti nutrisi habis.\n\nNilai berkurang seiring aktivitas, "
    "paling cepat saat berlari. Jika mencapai 0, energi lebih cepat habis dan HP perlahan "
    "turun.\n\nMakan dari inventori atau rumah makan untuk mengisi perut. Nilai pemulihan "
    "tertera pada setiap produk.",

    "100 berarti cukup cairan; 0 berarti kekurangan cairan.\n\nBerkurang saat diam (habis "
    "sekitar 24 jam game), berjalan (12 jam), berlari (4 jam), atau tidur (48 jam).\n\nSaat 0, "
    "HP tetap turun meski nutrisi terisi; pengurangan HP, energi, dan stamina menjadi 3 kali. "
    "Jika stamina di bawah 50, kedua penalti menjadi 9 kali. Minum untuk memulihkan; sachet "
    "perlu diseduh dahulu.",

    "Stamina maksimal 100.\n\nStamina 50\u2013100: kecepatan dan pengurangan status normal. Di "
    "bawah 50, pengurangan nutrisi, energi, dan HP menjadi 3 kali. HP hanya turun jika ada "
    "penyebab kerusakan.\n\nKecepatan turun 1% per poin di bawah 50; di bawah 10 menjadi "
    "50%.\n\nTidur memulihkan energi 10 poin per jam. Stamina pulih 12,5 poin per jam di "
    "kontrakan atau 6,25 di luar. Penalti stamina berhenti saat mencapai 50. Saat Dehidrasi 0, "
    "pemulihan tidur terganggu dan stamina tetap berkurang; minum dahulu.",

    "Total kewajiban dari semua tempat, bukan uang yang dimiliki karakter.\n\nNama orang dan "
    "tempat menunjukkan kepada siapa utang harus dibayar: kontrakan, makan, kelontong, atau "
    "ganti rugi bengkel.\n\nLunas berarti tidak ada utang di tempat tersebut. Pembayaran "
    "dilakukan ke orang atau tempat terkait.",
};

}  // namespace kv
