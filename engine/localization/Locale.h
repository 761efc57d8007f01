#pragma once
#include <string>

namespace engine {

/// One language the string tables offer: its display name ("French (France)") and its code ("fr").
struct Locale {
    std::string displayName;
    std::string code;
    bool operator==(const Locale&) const = default;
};

}  // namespace engine
