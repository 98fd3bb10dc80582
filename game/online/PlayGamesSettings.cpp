#include "game/online/PlayGamesSettings.h"

namespace kv {

void PlayGamesSettings::AddTo(engine::Button* /*close*/) {}

}  // namespace kv
