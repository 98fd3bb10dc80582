#pragma once
// Boots the games service on our local stand-in and gives scripts its control steps:
//   online offline | online          the network goes away or comes back
//   online sign-in fails | works     every sign-in fails (or works again)
//   online slow OPERATION FRAMES     answers of sign-in, open, read, commit, report, scores or
//                                    players come FRAMES frames late
//   online avatar PLAYER late FRAMES | never
//   online clock SECONDS             the service's UTC clock moves on (or back)
//   online another-device NICKNAME MONEY [conflict]
//                                    another phone of the player commits a newer life

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "game/online/LocalPlayGamesServices.h"

namespace kv {

class PlayGamesScriptSteps {
public:
    static void Boot();
    // Empty on success, else what is wrong with the step.
    static std::string Run(LocalPlayGamesServices& services, const std::vector<std::string>& words);
    // The cloud bytes of a profile saved on another phone, holding a new life.
    static engine::Bytes OtherDeviceLife(const std::string& account, const std::string& nickname,
                                         std::int32_t money);
};

}  // namespace kv
