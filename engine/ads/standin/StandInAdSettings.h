#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// How the stand-in ad network behaves: how often it has an ad, how long it takes, what fails.
/// Tests set these directly; players and testers can give them as one text, e.g.
/// "fill=0.5,latency=0.2,fail=loads,consent=not-required".
struct StandInAdSettings {
    /// Chance (0..1) that a load finds an ad; the rest fail with "No fill."
    float fillRate = 1;
    /// Seconds between a request and its answer, on the game's unscaled clock.
    float latency = 0.4f;
    bool failInitialize = false;    // the SDK never says it is ready
    bool failLoads = false;         // every ad load fails with a network error
    bool failConsentUpdate = false; // the consent information cannot be fetched
    bool failShow = false;          // a loaded full-screen ad fails to show
    /// Whether this player is somewhere consent must be asked for.
    bool consentRequired = true;
    /// Where the consent service keeps the player's answer; empty keeps it in memory only.
    std::filesystem::path consentFile;
    /// Seconds before an interstitial's close button appears.
    float interstitialCloseDelay = 3;
    /// Seconds a rewarded video plays before its reward is earned and it can be closed.
    float rewardedLength = 5;
    /// Each frame waits until the network has answered everything that fell due, so the answers
    /// reach the game on the same frames every run (headless runs and screenshots; a window does not
    /// wait, as no real network would).
    bool lockstep = false;
    /// Seed of the fill draws (kept apart from the game's random source so ads never change a level).
    uint32_t seed = 1;

    /// Reads "key=value" pairs separated by commas; on a bad key or value, says which in `error`.
    static std::optional<StandInAdSettings> Parse(std::string_view text, std::string& error);
};

}  // namespace engine
