#pragma once
// The dating app: the ten profiles one at a time on a card that slides away when liked
// ("Suka") or passed ("Tidak"), and the chat with the match: her invitation, the player's
// answer, the meeting time, or her disappointment after a missed meeting.

namespace engine {
class RectTransform;
}

namespace kv {

class PhonePageHost;

class PhoneDatingPage {
public:
    static constexpr const char* PortraitAtlas = "phone/DatingPortraitAtlas";
    static constexpr const char* NoPortraitsText = "Foto profil belum tersedia.";
    static constexpr const char* AnswerFailedText = "Balasan belum tersimpan. Coba lagi.";
    // How far the card travels as it leaves, in page units.
    static constexpr float SwipeDistance = 405;

    static void Draw(PhonePageHost& host, engine::RectTransform& content);
    // Each frame on the page: the card's slide, or the chat following the appointment.
    static void Refresh(PhonePageHost& host, engine::RectTransform& content);
    // Entering the app opens the chat while an invitation or its outcome waits.
    static void Enter(PhonePageHost& host);
    // Leaving the app: the likes choose the match.
    static void Close(PhonePageHost& host);
};

}  // namespace kv
