/*
 * Turns the text of a scripted sequence into a list of events sorted by time, then plays that list
 * into the Input queue as the clock passes each event. Parsing works on a local list that replaces
 * the current one after the last command has been accepted, so a failed parse leaves the earlier
 * script and its position as they were. Playback moves one cursor forward through the list, and a
 * successful parse puts it back to the start. Positions are stored in reference pixels and
 * converted during playback, so events still to come follow the current screen size.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Empty pieces are dropped, so doubled, leading or trailing separators yield nothing: "1  tap"
// gives two words and a blank line gives none.
std::vector<std::string> Split(std::string_view s, auto isSep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (isSep(c)) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The whole string must be a number: strtof stops at the first character it cannot read, so "1.5s"
// leaves `end` short of the terminator and fails. It also accepts "inf" and "nan", which the
// isfinite test turns away.
bool ToFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == 0 && !s.empty() && std::isfinite(out);
}
}  // namespace

bool InputScript::Parse(std::string_view text, std::string& error) {
    std::vector<Event> parsed;
    for (const std::string& command : Split(text, [](char c) { return c == ';' || c == '\n'; })) {
        auto words = Split(command, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
        if (words.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "input command \"" + command + "\": " + why;
            return false;
        };
        float t = 0;
        if (!ToFloat(words[0], t) || t < 0) return fail("it must start with a time in seconds");
        if (words.size() < 2) return fail("an action is missing");
        const std::string& action = words[1];
        // Missing and surplus words both fail, because exactly `count` numbers must follow the
        // action.
        auto nums = [&](size_t count, std::vector<float>& v) {
            if (words.size() != 2 + count) return false;
            v.resize(count);
            for (size_t i = 0; i < count; ++i)
                if (!ToFloat(words[2 + i], v[i])) return false;
            return true;
        };
        std::vector<float> v;
        if (action == "tap") {
            if (!nums(2, v)) return fail("tap takes x and y");
            parsed.push_back({t, Event::PointerDown, KeyCode::None, {v[0], v[1]}});
            parsed.push_back({t, Event::PointerUp, KeyCode::None, {v[0], v[1]}});
        } else if (action == "down" || action == "up" || action == "move") {
            if (!nums(2, v)) return fail(action + " takes x and y");
            auto kind = action == "down" ? Event::PointerDown : action == "up" ? Event::PointerUp : Event::PointerMove;
            parsed.push_back({t, kind, KeyCode::None, {v[0], v[1]}});
        } else if (action == "drag") {
            if (!nums(5, v) || v[4] < 0) return fail("drag takes x1 y1 x2 y2 and a duration");
            parsed.push_back({t, Event::PointerDown, KeyCode::None, {v[0], v[1]}});
            const int steps = 10;
            // For "2 drag 100 300 600 300 0.5" the first move comes at 2.05 with x = 150 and the
            // tenth at 2.5 with x = 600, so the pointer is at its end point before the release.
            for (int i = 1; i <= steps; ++i) {
                float f = static_cast<float>(i) / steps;
                parsed.push_back({t + v[4] * f, Event::PointerMove, KeyCode::None,
                                  {v[0] + (v[2] - v[0]) * f, v[1] + (v[3] - v[1]) * f}});
            }
            parsed.push_back({t + v[4], Event::PointerUp, KeyCode::None, {v[2], v[3]}});
        } else if (action == "key" || action == "keydown" || action == "keyup") {
            if (words.size() != 3) return fail(action + " takes one key name");
            auto keys = Split(words[2], [](char c) { return c == '+'; });
            std::vector<KeyCode> codes;
            for (const auto& k : keys) {
                KeyCode code = Input::KeyFromName(k);
                if (code == KeyCode::None) return fail("unknown key \"" + k + "\"");
                codes.push_back(code);
            }
            // A chord is pressed in the written order and released in reverse, so in "Ctrl+R" the
            // modifier is held around the R. A plain "key" passes both tests and gets both halves.
            if (action != "keyup")
                for (KeyCode c : codes) parsed.push_back({t, Event::KeyDown, c, {}});
            if (action != "keydown")
                for (auto it = codes.rbegin(); it != codes.rend(); ++it) parsed.push_back({t, Event::KeyUp, *it, {}});
        } else {
            return fail("unknown action \"" + action + "\" (tap, down, move, up, drag, key, keydown, keyup)");
        }
    }
    // The sort has to be stable: the press and release of a tap share one time, and an unstable
    // sort could put the release first.
    std::stable_sort(parsed.begin(), parsed.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    events = std::move(parsed);
    next = 0;
    return true;
}

void InputScript::Feed(float now) {
    float sx = static_cast<float>(Screen::width) / 1280.0f;
    float sy = static_cast<float>(Screen::height) / 720.0f;
    // The small tolerance lets an event fire on the frame meant for it when rounding leaves the
    // clock just short. After a long frame several events are queued in one call, in order.
    while (next < events.size() && events[next].time <= now + 1e-5f) {
        const Event& e = events[next++];
        // Script y runs down from the top and Input's runs up from the bottom, so on a 1280×720
        // screen a scripted y of 100 becomes 620.
        Vec2 p{e.position.x * sx, static_cast<float>(Screen::height) - e.position.y * sy};
        switch (e.kind) {
            case Event::KeyDown: Input::QueueKey(e.key, true); break;
            case Event::KeyUp: Input::QueueKey(e.key, false); break;
            case Event::PointerDown: Input::QueuePointerButton(0, true, p); break;
            case Event::PointerUp: Input::QueuePointerButton(0, false, p); break;
            case Event::PointerMove: Input::QueuePointerMove(p); break;
        }
    }
}

}  // namespace engine
