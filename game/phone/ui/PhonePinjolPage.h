#pragma once
// The Pinjol app, drawn by the loan's stage: the offer, the three photos of the in-app camera
// (a hat selfie that is always refused, a selfie without it, a photo holding the identity card
// with the player's name on it), the wait for approval, the payout and the four instalments.
// The loan's rules, money and messages are the account's; the page only shows its stage and
// asks it to change, each change saved with the account's own roll-back.

#include <string>

namespace engine {
class RectTransform;
}

namespace kv {

class PhonePageHost;

class PhonePinjolPage {
public:
    static constexpr const char* SelfieStrip = "phone/Pinjol/Selfies";
    static constexpr const char* ChangeFailedText = "Perubahan gagal disimpan. Coba lagi.";
    static constexpr const char* PayFailedText = "Saldo kurang atau pembayaran gagal disimpan.";
    static constexpr const char* PaidOffText = "Pinjaman lunas. Kamu bisa daftar lagi.";
    static constexpr const char* ProcessingText = "Memproses foto\u2026";
    static constexpr double ProcessingSeconds = 1.5;

    static void Draw(PhonePageHost& host, engine::RectTransform& content);
    // Each frame on the page: ends the processing pause, follows the account's stage and its
    // messages, and sways the camera.
    static void Refresh(PhonePageHost& host, engine::RectTransform& content);

    // Where the swaying photo's centre stands from the camera frame's top-left (y down) and
    // its turn in degrees (counter-clockwise), at `t` real seconds.
    struct Pose {
        float x;
        float y;
        float degrees;
    };
    static Pose SwayAt(double t);
};

}  // namespace kv
