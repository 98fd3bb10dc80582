#pragma once
// The sacred book's overlay: a paper card over the screen with the discovery page (keep it or
// read it) and the hint page (how the charm is won). A plain object the bag window builds once
// and drives; it holds no state of the life.

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kv {

class KeramatBookPanel {
public:
    static constexpr engine::Color Ink{55 / 255.0f, 35 / 255.0f, 22 / 255.0f, 1};
    static constexpr engine::Color Paper{246 / 255.0f, 224 / 255.0f, 177 / 255.0f, 1};
    static constexpr engine::Color ButtonColor{36 / 255.0f, 65 / 255.0f, 60 / 255.0f, 1};
    static constexpr const char* OverlayName = "Buku Keramat Panel";
    static constexpr const char* Title = "Buku Keramat";
    static constexpr const char* DiscoveryText = "Anda berhasil menemukan Buku Keramat.";
    static constexpr const char* HintText =
        "Pocong muncul sekali semalam, mulai pukul 01.00 sampai sebelum 04.00.\n\nAjak pocong "
        "berduel. Kalau menang, kamu akan mendapatkan BACAN SAKTI.";
    static constexpr const char* SaveError = "Buku belum bisa disimpan. Coba lagi.";

    using Handler = std::function<void()>;

    // Builds the hidden overlay over `parent`.
    KeramatBookPanel(engine::RectTransform& parent, Handler onSave, Handler onRead,
                     Handler onClose);

    bool IsOpen() const { return overlay && overlay->activeSelf(); }
    bool OnDiscovery() const { return discovery_; }
    void ShowDiscovery();
    void ShowPage(bool fromRoad);
    void ShowSaveError();
    // Back to the discovery page when the hint came from it, else closes.
    void Back();
    void Hide();

    // A button anchored at the parent's centre, its caption 24 points in Paper.
    static engine::Button& MakeButton(engine::RectTransform& parent, const std::string& caption,
                                      engine::Vec2 size, engine::Vec2 position, Handler click);
    static engine::RectTransform& MakeRect(engine::RectTransform& parent, const std::string& name,
                                           engine::Vec2 size, engine::Vec2 position);
    static engine::Text& MakeText(engine::RectTransform& parent, const std::string& caption,
                                  engine::Vec2 size, engine::Vec2 position, int fontSize,
                                  engine::Color color);

    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::Text> heading, body, closeCaption;
    engine::Ref<engine::Button> save, read, close;
    Handler onClose;

private:
    void SetPage(const char* message, const char* closeLabel, bool discovery);

    bool canReturnToDiscovery_ = false;
    bool discovery_ = false;
};

}  // namespace kv
