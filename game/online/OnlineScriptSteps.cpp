#include "game/online/OnlineScriptSteps.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/headless/ScriptRunner.h"
#include "game/online/AdMobAds.h"
#include "game/online/AdMobService.h"
#include "platform/AdvertStandIn.h"
#include "platform/OnlineClock.h"

namespace kv {

namespace {

const engine::BootRegistrar kInstall(engine::BootPhase::AtRegistration, "OnlineScriptSteps",
                                     [] { OnlineScriptSteps::Install(); });

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The whole word has to be a number: "12.5" passes, while "12s" fails because parsing stops before
// the end of the text.
bool Seconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string Advert(const std::vector<std::string>& w) {
    AdvertStandIn& ads = AdvertStandIn::Shared();
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "show-fails") {
        ads.FailNextShow("Iklan gagal ditampilkan.");
        return {};
    }
    if (what == "closed-early") {
        ads.CloseNextEarly(1.0);
        return {};
    }
    if (what == "watched") {
        if (!ads.Showing())
            return "no advert on screen";
        // Ticking by all the time that remains takes the advert to its end in one call, so the
        // script need not wait for it.
        ads.Tick(ads.Remaining());
        return {};
    }
    // The one-word forms have returned by now, so what is left needs a kind: "advert ready" has
    // two words and gets this usage text, "advert ready rewarded" has three and goes on.
    if (w.size() != 3 || (w[2] != "interstitial" && w[2] != "rewarded"))
        return "online advert takes ready|load-fails interstitial|rewarded, show-fails, "
               "closed-early or watched";
    const AdvertKind kind = w[2] == "rewarded" ? AdvertKind::Rewarded : AdvertKind::Interstitial;
    if (what == "ready")
        ads.MakeReady(kind);
    else if (what == "load-fails")
        ads.PlanLoad(kind, {false, 0.0, "Tidak ada iklan yang tersedia."});
    else
        return "unknown advert step " + what;
    return {};
}

std::string Consent(const std::vector<std::string>& w) {
    AdvertStandIn& ads = AdvertStandIn::Shared();
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "required") {
        // As at a start in a region that asks: the form is shown, the player agrees.
        ads.SetConsentRequired(true);
        ads.LoadAndShowConsentFormIfRequired([](const std::string&) {});
    } else if (what == "withdrawn") {
        ads.SetConsentRequired(true);
        // The answer is set before the options open, so that it is already there when they ask for
        // it.
        ads.SetPrivacyAnswer(true);
        AdMobAds::ShowPrivacyOptions({});
        return {};
    } else {
        return "online consent takes required or withdrawn";
    }
    if (AdMobService* service = AdMobService::Instance())
        service->RefreshConsent();
    return {};
}

std::string Away(const std::vector<std::string>& w) {
    double seconds = 0;
    if (w.size() != 2 || !Seconds(w[1], seconds))
        return "online away takes a number of seconds";
    engine::Engine* engine = engine::Engine::Current();
    // The clock moves between pause and resume, so pause handlers still read the old time and
    // resume handlers the new one. With no engine only the clock moves.
    if (engine != nullptr)
        engine->SendPause(true);
    OnlineClock::Shift(seconds);
    if (engine != nullptr)
        engine->SendPause(false);
    return {};
}

}  // namespace

void OnlineScriptSteps::Install() {
    engine::ScriptRunner::SetScriptStart(
        [] { AdvertStandIn::Shared().SetLoadDelay(std::numeric_limits<double>::infinity()); });
    // The runner finds the handler by the first word and Run looks at that word again, so a new
    // step needs both an entry here and a branch there.
    for (const char* word : {"advert", "consent", "away"})
        engine::ScriptRunner::SetOnlineSteps(word,
                                             [](const std::string& step) { return Run(step); });
}

std::string OnlineScriptSteps::Run(const std::string& step) {
    const std::vector<std::string> w = Words(step);
    if (w.empty())
        return "online needs a step";
    if (w[0] == "advert")
        return Advert(w);
    if (w[0] == "consent")
        return Consent(w);
    if (w[0] == "away")
        return Away(w);
    return "unknown online step " + w[0];
}

}  // namespace kv
