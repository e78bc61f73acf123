#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// A multicast notification: subscribers are called in subscription order.
// Subscribing or unsubscribing while it is being raised is safe: a handler removed during a raise is not
// called afterwards, a handler added during a raise is called from the next raise on.
// Copying an Event gives an empty one: subscriptions belong to the original's subscribers, not to copies.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Member-function subscription; unsubscribe with the same target and function.
    template <class C>
    void subscribe(C* target, void (C::*method)(Args...)) {
        auto e = std::make_shared<Entry>();
        e->target = target;
        e->method = methodKey(method);
        e->call = [target, method](Args... args) { (target->*method)(args...); };
        entries_.push_back(std::move(e));
    }
    template <class C>
    void unsubscribe(C* target, void (C::*method)(Args...)) {
        removeFirst(target, methodKey(method));
    }

    // A free handler; the returned id unsubscribes it.
    uint64_t subscribe(std::function<void(Args...)> handler) {
        auto e = std::make_shared<Entry>();
        e->id = ++lastId_;
        e->call = std::move(handler);
        entries_.push_back(std::move(e));
        return lastId_;
    }
    void unsubscribe(uint64_t id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
        }
    }

    void raise(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (!e->removed) e->call(args...);
    }

    size_t subscriberCount() const { return entries_.size(); }
    void clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* target = nullptr;
        MethodKey method{};
        std::function<void(Args...)> call;
        uint64_t id = 0;
        bool removed = false;
    };

    template <class M>
    static MethodKey methodKey(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void removeFirst(const void* target, const MethodKey& method) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->target == target && (*it)->method == method) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
        }
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t lastId_ = 0;
};

}  // namespace eng
