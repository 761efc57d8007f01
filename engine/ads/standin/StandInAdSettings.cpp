/*
 * Turns one comma-separated text into a StandInAdSettings value. Parse peels off one pair at a
 * time, picks the field by its key and leaves checking the value to Number or SetFailure. The
 * first bad pair ends the whole read with no settings and a message in `error`. Fields the text
 * does not mention keep the defaults of a fresh struct.
 */
#include "engine/ads/standin/StandInAdSettings.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// The whole text must be one number: "0.5" passes, while "0.5s" and an empty text fail. Both
// limits are themselves allowed. The isfinite test is needed because from_chars also reads "nan",
// which would slip through both range comparisons.
std::optional<float> Number(std::string_view text, float lowest, float highest) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

// Flags add up over repeated pairs, so "fail=loads,fail=show" sets both; "none" is accepted and
// leaves the flags as they are.
bool SetFailure(StandInAdSettings& s, std::string_view what) {
    if (what == "init") s.failInitialize = true;
    else if (what == "loads") s.failLoads = true;
    else if (what == "consent") s.failConsentUpdate = true;
    else if (what == "show") s.failShow = true;
    else if (what == "none") {}
    else return false;
    return true;
}

}  // namespace

std::optional<StandInAdSettings> StandInAdSettings::Parse(std::string_view text, std::string& error) {
    StandInAdSettings s;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view pair = text.substr(0, comma);
        // Without a comma this was the last pair, and emptying `text` ends the loop.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // Doubled or trailing commas are skipped.
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        std::string_view key = pair.substr(0, eq);
        // A key without "=" gets an empty value, which each known key refuses.
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        auto bad = [&](std::string_view expected) {
            error = "ad setting \"" + std::string(pair) + "\": " + std::string(expected);
            return std::nullopt;
        };
        if (key == "fill") {
            auto v = Number(value, 0, 1);
            if (!v) return bad("fill is a chance from 0 to 1");
            s.fillRate = *v;
        } else if (key == "latency") {
            auto v = Number(value, 0, 60);
            if (!v) return bad("latency is seconds from 0 to 60");
            s.latency = *v;
        } else if (key == "fail") {
            if (!SetFailure(s, value)) return bad("fail is one of init, loads, consent, show, none");
        } else if (key == "consent") {
            if (value == "required") s.consentRequired = true;
            else if (value == "not-required") s.consentRequired = false;
            else return bad("consent is required or not-required");
        } else if (key == "close") {
            auto v = Number(value, 0, 60);
            if (!v) return bad("close is seconds from 0 to 60");
            s.interstitialCloseDelay = *v;
        } else if (key == "video") {
            auto v = Number(value, 0, 120);
            if (!v) return bad("video is seconds from 0 to 120");
            s.rewardedLength = *v;
        } else {
            return bad("known settings are fill, latency, fail, consent, close, video");
        }
    }
    return s;
}

}  // namespace engine
