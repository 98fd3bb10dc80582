#pragma once
// A multicast notice of the traffic model. Handlers are called synchronously, in the order
// they were added, from inside the model's step; a handler must not add or remove handlers.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kv {

template <typename... Args>
class TopDownTrafficEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::int32_t;

    // The token removes this handler again; handlers cannot be compared, so it stands for them.
    Token Subscribe(Handler handler) {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    std::size_t Count() const { return handlers_.size(); }

    void Raise(Args... args) const {
        for (std::size_t i = 0; i < handlers_.size(); ++i)
            handlers_[i].second(args...);
    }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace kv
