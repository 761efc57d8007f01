#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

/// What an ad network or its consent service says went wrong.
struct AdError {
    std::string message;
};
using MaybeAdError = std::optional<AdError>;

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class BannerPosition { Bottom, Top };

/// The consent service's answer for this player: must they still be asked?
enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

/// Parameters of a consent information update.
struct ConsentRequest {
    bool underAgeOfConsent = false;
    /// Testing only: pretend the player is in a region that requires consent.
    bool debugGeographyRequiresConsent = false;
    std::string testDeviceId;
};

/// The events a full-screen ad raises while it is on screen. Any of them may be empty.
struct FullScreenAdEvents {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(const std::string& currency, int64_t value)> paid;
};

}  // namespace engine
