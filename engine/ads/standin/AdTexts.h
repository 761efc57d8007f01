#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The words on the stand-in network's screens ("Ad", countdowns, the consent form). The game plugs
/// in its string tables; without them the network speaks its own English.
class AdTexts {
  public:
    using Lookup = std::function<std::optional<std::string>(std::string_view key)>;
    static void SetLookup(Lookup lookup);
    /// The text of `key` ("ads.mark", "ads.close_in", ...); "{0}" in it is replaced by `argument`.
    static std::string Get(std::string_view key, std::string_view argument = {});
    /// The network's own English for `key`; empty for an unknown key.
    static std::string_view English(std::string_view key);
};

}  // namespace engine
