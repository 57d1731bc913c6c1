// A multicast event: handlers are called in the order they were added. Handlers may add or remove
// handlers (themselves included) while the event is being raised; a removed handler is not
// called again, an added one is called from the next raise on.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // Adds a handler and returns the token that removes it.
    Token Add(Handler handler) { return AddKeyed(nullptr, std::move(handler)); }

    // Adds a handler owned by `key`, first removing any handler of the same key; the usual
    // "remove, then add" of subscribers that may subscribe more than once.
    Token AddKeyed(const void* key, Handler handler) {
        if (key != nullptr) RemoveKey(key);
        Token token = ++lastToken_;
        // While raising, the list being walked must not move, so additions wait beside it.
        (raising_ > 0 ? added_ : handlers_).push_back({token, key, std::move(handler)});
        return token;
    }

    void Remove(Token token) {
        for (auto& h : handlers_)
            if (h.token == token) Drop(h);
        for (auto& h : added_)
            if (h.token == token) Drop(h);
        Compact();
    }
    void RemoveKey(const void* key) {
        if (key == nullptr) return;
        for (auto& h : handlers_)
            if (h.key == key) Drop(h);
        for (auto& h : added_)
            if (h.key == key) Drop(h);
        Compact();
    }
    void Clear() {
        for (auto& h : handlers_)
            Drop(h);
        for (auto& h : added_)
            Drop(h);
        Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (const auto& h : handlers_)
            n += h.token != 0;
        for (const auto& h : added_)
            n += h.token != 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++raising_;
        for (size_t i = 0; i < handlers_.size(); ++i) {
            // A removed handler is only marked, so calling through the reference stays valid
            // even when the handler removes itself.
            if (handlers_[i].token != 0) handlers_[i].fn(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        Token token;
        const void* key;
        Handler fn;
    };
    void Drop(Entry& e) {
        e.token = 0;
        e.key = nullptr;
    }
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
        for (auto& e : added_)
            if (e.token != 0) handlers_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> handlers_;
    std::vector<Entry> added_;  // added during a raise
    Token lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace engine
