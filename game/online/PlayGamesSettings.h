#pragma once
// The Play Games block of a settings panel: the connection line, the save status and a connect
// button. Settings windows call AddTo each time they open; the block is built once per panel and
// then follows the cloud-save service while the panel is shown.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace kv {

class PlayGamesSettings : public engine::Component {
public:
    static constexpr float Growth = 140.0f;
    static constexpr const char* StatusName = "Play Games Status";
    static constexpr const char* SaveStatusName = "Play Games Save Status";
    static constexpr const char* ConnectName = "Connect Play Games";
    static constexpr const char* ConnectCaption = "Hubungkan";
    static constexpr const char* LinePrefix = "Play Games · ";

    // Adds the block to the panel `close` sits in, unless that panel has it already.
    static void AddTo(engine::Button* close);

    void Build(engine::GameObject& panel, engine::Button& close);
    void Refresh();
    void Connect();

    void OnEnable() override;
    void OnDisable() override;

    engine::Text* StatusLine() const { return status_.get(); }
    engine::Text* SaveStatusLine() const { return saveStatus_.get(); }
    engine::Button* ConnectButton() const { return connect_.get(); }

private:
    engine::Ref<engine::Text> status_;
    engine::Ref<engine::Text> saveStatus_;
    engine::Ref<engine::Button> connect_;
    engine::EventToken changed_ = 0;
};

}  // namespace kv
