#include "game/online/PlayGamesCloudSave.h"

namespace kv {

engine::Event<>& PlayGamesCloudSave::Changed() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& PlayGamesCloudSave::Restored() {
    static engine::Event<> event;
    return event;
}

void PlayGamesCloudSave::ResetStatics() {
    checking_ = false;
    Changed().Clear();
    Restored().Clear();
}

}  // namespace kv
