/*
 * Turns a text key into the words to show. `Get` asks the lookup set by `SetLookup` first, falls
 * back to the built-in English table, and then fills in the argument.
 */
#include "engine/ads/standin/AdTexts.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 13> english{{
    {"ads.mark", "Ad"},
    {"ads.close", "Close"},
    {"ads.close_in", "Close in {0}"},
    {"ads.reward_in", "Reward in {0}"},
    {"ads.reward_earned", "Reward earned"},
    {"ads.banner", "Stand-in banner ad"},
    {"ads.interstitial", "Stand-in interstitial ad"},
    {"ads.rewarded", "Stand-in rewarded video"},
    {"ads.consent_title", "Your privacy"},
    {"ads.consent_body",
     "We and our ad partners would like to use data from this device to show you ads. You can agree or "
     "decline; the game plays the same either way."},
    {"ads.consent_agree", "Agree"},
    {"ads.consent_decline", "Decline"},
    {"ads.consent_service", "Consent by the stand-in ad network"},
}};

AdTexts::Lookup& CurrentLookup() {
    static AdTexts::Lookup lookup;
    return lookup;
}

}  // namespace

void AdTexts::SetLookup(Lookup lookup) { CurrentLookup() = std::move(lookup); }

std::string_view AdTexts::English(std::string_view key) {
    for (const auto& [k, v] : english)
        if (k == key) return v;
    return {};
}

std::string AdTexts::Get(std::string_view key, std::string_view argument) {
    std::optional<std::string> text;
    if (CurrentLookup()) text = CurrentLookup()(key);
    // An empty string from the lookup counts as a translation; `nullopt` is what brings in the
    // English. A key unknown to both gives an empty text.
    std::string out = text ? *text : std::string(English(key));
    // Fills the first "{0}": "Close in {0}" with "3" becomes "Close in 3". An empty argument just
    // removes the mark.
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, argument);
    return out;
}

}  // namespace engine
