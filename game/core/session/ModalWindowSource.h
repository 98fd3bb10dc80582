#pragma once
// A window of a gameplay scene that stops the life clock while it is open. Windows register
// with their scene's controller (LifeGameSession::AddModalWindow) so that the controller needs
// to know none of them.

namespace kv {

class ModalWindowSource {
public:
    virtual bool ModalWindowOpen() const = 0;

protected:
    ~ModalWindowSource() = default;
};

}  // namespace kv
