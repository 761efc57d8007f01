#pragma once
#include <functional>
#include <tuple>
#include <type_traits>

#include "engine/loop/Engine.h"
#include "engine/scene/Handle.h"

namespace engine {

/// Wraps a component's handler for a platform callback that may come from any thread: calling the
/// result posts the call to the frame loop, where it runs at the start of the next frame, and only if
/// `owner` still exists then. Arguments are copied. Make the wrapper on the frame loop.
template <class Owner, class... Params>
std::function<void(std::decay_t<Params>...)> OnFrameLoop(Owner& owner, void (Owner::*handler)(Params...)) {
    MainThreadPoster poster = Engine::Current().MainThread();
    Ref<Owner> target(&owner);
    return [poster, target, handler](std::decay_t<Params>... args) {
        PostToMainThread(poster, [target, handler, tuple = std::make_tuple(std::move(args)...)]() mutable {
            if (Owner* o = target.Get())
                std::apply([o, handler](auto&... a) { (o->*handler)(std::move(a)...); }, tuple);
        });
    };
}

}  // namespace engine
