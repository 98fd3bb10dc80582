#pragma once
// Event<Args...>: a list of callbacks with subscription tokens. Invoking it calls the handlers
// in subscription order; handlers may subscribe or unsubscribe (themselves or others) while it
// runs: a handler removed during the call is not called afterwards, one added is called from
// the next Invoke on.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;  // 0 is never a valid token

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        const EventToken token = nextToken_++;
        if (!handler)
            return token;  // nothing to call: the token is simply never called
        handlers_.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    // Returns false when the token was not subscribed (already removed, or 0).
    bool Unsubscribe(EventToken token) {
        for (Entry& e : handlers_) {
            if (e.token == token && e.handler) {
                e.handler = nullptr;
                e.token = 0;
                dirty_ = true;
                if (depth_ == 0)
                    Compact();
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].handler) {
                // Shared, not copied: the handler may unsubscribe itself while it runs, and a
                // handler with state of its own keeps that state from call to call.
                const std::shared_ptr<Handler> h = handlers_[i].handler;
                (*h)(args...);
            }
        }
        if (--depth_ == 0 && dirty_)
            Compact();
    }

    size_t size() const {
        size_t n = 0;
        for (const Entry& e : handlers_)
            n += e.handler ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }
    void Clear() {
        for (Entry& e : handlers_)
            e = {};
        dirty_ = true;
        if (depth_ == 0)
            Compact();
    }

private:
    struct Entry {
        EventToken token = 0;
        std::shared_ptr<Handler> handler;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
        dirty_ = false;
    }

    std::vector<Entry> handlers_;
    EventToken nextToken_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
