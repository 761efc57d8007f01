#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

/// A static multicast event of the ad code: subscribers are (receiver, operation) pairs with the
/// call to make. Subscribing appends; unsubscribing removes one equal pair. The list is replaced as a
/// whole by a compare-and-swap retry loop, so a change made while the event is raised (or from
/// another thread) never tears it. A receiver that has been destroyed (a row of a scene that was
/// unloaded) is never called; its entry is dropped at the next raise.
template <class... Args>
class AdEvent {
  public:
    using Call = std::function<void(Args...)>;

    void Subscribe(engine::Component& receiver, std::string operation, Call call) {
        Entry entry{engine::Ref<engine::Component>(&receiver), &receiver, std::move(operation), std::move(call)};
        Update([&](List& list) { list.push_back(entry); });
    }
    void Unsubscribe(engine::Component& receiver, const std::string& operation) {
        Update([&](List& list) {
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->identity == &receiver && it->operation == operation) {
                    list.erase(it);
                    return;
                }
        });
    }
    /// Calls every subscriber listed when the raise began whose receiver still exists.
    void Raise(Args... args) {
        auto snapshot = entries.load();
        bool stale = false;
        for (const Entry& e : *snapshot) {
            if (e.receiver.Get())
                e.call(args...);
            else
                stale = true;
        }
        if (stale) Update([](List& list) { std::erase_if(list, [](const Entry& e) { return !e.receiver.Get(); }); });
    }
    int Count() const { return static_cast<int>(entries.load()->size()); }
    void Clear() { entries.store(std::make_shared<const List>()); }

  private:
    struct Entry {
        engine::Ref<engine::Component> receiver;
        const void* identity;  // compared, never followed
        std::string operation;
        Call call;
    };
    using List = std::vector<Entry>;

    template <class Change>
    void Update(Change change) {
        auto current = entries.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (entries.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> entries{std::make_shared<const List>()};
};

}  // namespace game
