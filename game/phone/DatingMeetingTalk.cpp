/*
 * Fills in a whole conversation at construction, with the names and the chosen excuse, and then
 * steps through it. The lines are own copies, so the views passed in need not outlive the
 * constructor. Next touches the appointment only when called on the last line.
 */
#include "game/phone/DatingMeetingTalk.h"

#include <algorithm>

#include "game/phone/DatingAppointment.h"

namespace kv {

// The array is static, so the returned reference stays valid. Fewer texts than RefusalCount would
// still compile and leave empty views at the end.
const std::array<std::string_view, DatingMeetingTalk::RefusalCount>& DatingMeetingTalk::Refusals() {
    static constexpr std::array<std::string_view, RefusalCount> refusals{
        "Maaf ya, aku baru dapet SMS dari rumah. Bapakku barusan meninggal. Aku harus pulang "
        "sekarang.",
        "Maaf, aku nggak jadi ngopi ya. Kakakku baru ngabarin kalau nenekku meninggal. Aku "
        "langsung ke rumah nenek.",
        "Duh, maaf ya. Emakku nikahan hari ini. Tadi kupikir masih sempet ngopi, ternyata aku "
        "udah disuruh pulang buat bantu.",
        "Maaf, aku mesti cabut. Bapakku nikahan, terus aku baru dikabarin kalau acara "
        "keluarganya dimajuin.",
        "Aduh, adikku berantem lagi. Tetangga nyuruh aku jemput dia. Maaf ya, ngopinya batal "
        "dulu.",
        "Kakakku dari tadi ngechat ngajak berantem gara-gara motornya kupake. Aku pulang dulu "
        "deh sebelum dia nyusul ke sini.",
        "Ya ampun, tetanggaku baru telepon. Rumahku kebakaran! Maaf, aku harus ke sana "
        "sekarang.",
    };
    return refusals;
}

// PlayerSpeaks goes by even and odd indexes, so the lines must keep alternating, starting with the
// player. An excuse number past the end takes the last one: 9 becomes 6.
DatingMeetingTalk::DatingMeetingTalk(std::string_view dateName, std::string_view nickname,
                                     std::size_t refusal) {
    const std::string date(dateName), name(nickname);
    lines_ = {
        "Hai, ini " + date + " yah!?",
        "Iyah betul, ada apa yah Pak??",
        "Saya " + name + " yang janjian sama kamu ketemuan.",
        "Ohh kamu " + name + ", salam kenal yah.",
        "Iyah, ayo kita ngopi.",
        std::string(Refusals()[std::min(refusal, RefusalCount - 1)]),
        "Ya udah.",
    };
}

std::string_view DatingMeetingTalk::Caption() const {
    return line_ == LineCount - 1 ? "Selesai" : "Lanjut";
}

bool DatingMeetingTalk::Next(DatingAppointment& appointment, double now) {
    if (finished_)
        return false;
    if (line_ < LineCount - 1) {
        ++line_;
        return false;
    }
    appointment.CompleteMeeting(now);
    finished_ = true;
    return true;
}

}  // namespace kv
