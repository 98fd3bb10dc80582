#include "game/online/PlayGamesScriptSteps.h"

#include <memory>
#include <sstream>

#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/headless/ScriptRunner.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/menus/MainMenuController.h"
#include "game/core/save/CloudSaveCodec.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/online/PlayGamesCloudSave.h"

namespace kv {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

}  // namespace

void PlayGamesScriptSteps::Boot() {
    auto local = std::make_unique<LocalPlayGamesServices>(
        engine::PersistentDataPath() + "/" + LocalPlayGamesServices::CloudFolderName,
        "perangkat-ini", engine::SharedFileSystem());
    // Taken before the pointer is moved away. The handler uses the service without owning it, so
    // it must not be called once another service has replaced this one.
    LocalPlayGamesServices* services = local.get();
    PlayGamesServices::SetCurrent(std::move(local));
    engine::ScriptRunner::SetOnlineHandler(
        [services](const std::string& text) { return Run(*services, Words(text)); });
    PlayGamesCloudSave::Boot();
}

engine::Bytes PlayGamesScriptSteps::OtherDeviceLife(const std::string& account,
                                                    const std::string& nickname,
                                                    std::int32_t money) {
    // The other phone's profile, made through a store of its own as that phone would save it.
    engine::MemoryFileSystem memory;
    memory.CreateDirectories("/other");
    LifeSaveStore store("/other", memory, [](const std::string&) {});
    RentalGameState life;
    life.nickname = nickname;
    life.money = money;
    MainMenuController::PlaceAtStart(life);
    store.Save(life, false);
    LifeSaveProfile profile = store.ReadProfile();
    // CloudProfile refuses bytes owned by another account, so the owner must be the one whose slot
    // receives them.
    profile.owner = account;
    return CloudSaveCodec::EncodeCloud(profile);
}

std::string PlayGamesScriptSteps::Run(LocalPlayGamesServices& services,
                                      const std::vector<std::string>& words) {
    // another-device NICKNAME MONEY [conflict]
    if (!words.empty() && words[0] == "another-device") {
        // "another-device Nina 5000" has three words and "another-device Nina 5000 conflict" four.
        // After this check a count of four alone means a conflict, which the commit below relies
        // on.
        if (words.size() < 3 || words.size() > 4 || (words.size() == 4 && words[3] != "conflict"))
            return "another-device takes NICKNAME MONEY [conflict]";
        std::int32_t money = 0;
        try {
            // stoi throws for a word like "abc" and for a number beyond int; both end in the same
            // message.
            money = std::stoi(words[2]);
        } catch (const std::exception&) {
            return "another-device: money is not a whole number";
        }
        const std::string account = PlayServicesStandIn::DefaultAccountId;
        services.StandIn().OtherDeviceCommits(account, OtherDeviceLife(account, words[1], money),
                                              words.size() == 4);
        return {};
    }
    return services.Control(words);
}

}  // namespace kv
