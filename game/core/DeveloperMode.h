#pragma once

namespace game {

/// Developer mode, a run setting: off unless the game is started with `--dev`. The keys that wipe or
/// reload progress act only while it is on.
struct DeveloperMode {
    static inline bool enabled = false;
};

}  // namespace game
