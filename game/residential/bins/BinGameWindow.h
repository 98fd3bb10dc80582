#pragma once
// What the two bin-game windows share: the modal card fitted to one design size, the clock held
// still while it is open, the pause on focus loss, Space to play and Escape to close, and the
// promise that the result function runs exactly once per opening (never after Abort). Each game
// keeps its own round and board and answers the few questions asked below.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/residential/bins/BinGameClockHold.h"

namespace kv {

class BinGameWindow : public engine::Component {
public:
    static constexpr float DesignWidth = 1020.0f;
    static constexpr float DesignHeight = 820.0f;

    // Closes without calling the result function: the scene has stopped waiting.
    void Abort();
    void Close();
    void Advance(double seconds);

    bool Closed() const { return closed_; }
    bool Paused() const { return paused_; }
    std::string ResultText() const { return status ? status->text : std::string(); }

    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::RectTransform> panel, safe;
    engine::Ref<engine::Text> status;

    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override { SetPaused(!focus); }
    void OnApplicationPause(bool paused) override { SetPaused(paused); }

protected:
    // Builds the window, hidden, on a canvas of its own and puts the component on it.
    template <class View>
    static View& InstallOn(const char* screenName, int drawOrder);
    // The modal card of the window, with Escape closing it.
    engine::RectTransform& BuildCard(const char* windowName, const engine::SpritePtr& corners);
    // Starts an opening on a round the game has just dealt.
    void Show();
    // The one move of the game (shoot, roll); on a finished round it closes the window instead.
    void Play();
    bool Resolved() const { return resolved_; }

    // Builds everything under the card, with `safe` set.
    virtual void Build() = 0;
    virtual bool HasRound() const = 0;
    virtual bool RoundComplete() const = 0;
    virtual void CancelRound() = 0;
    // Starts the move; false when the round does not take it now.
    virtual bool StartMove() = 0;
    virtual void Step(double seconds) = 0;
    // Calls the result function, if one is still set, on the round.
    virtual std::string RoundResult() = 0;
    virtual void ForgetResult() = 0;
    virtual void Refresh() = 0;
    // The longest frame the window lets the round take at once.
    virtual double FrameLimit() const;

private:
    static engine::RectTransform& Screen(const char* name, int drawOrder);
    void Fit();
    void Resolve();
    void SetPaused(bool paused);

    bool resolved_ = false;
    bool paused_ = false;
    bool closed_ = true;
    BinGameClockHold clock_;
};

template <class View>
View& BinGameWindow::InstallOn(const char* screenName, int drawOrder) {
    engine::RectTransform& safeArea = Screen(screenName, drawOrder);
    auto& view = safeArea.gameObject().parent()->AddComponent<View>();
    view.safe = &safeArea;
    static_cast<BinGameWindow&>(view).Build();
    view.window->SetActive(false);
    return view;
}

}  // namespace kv
