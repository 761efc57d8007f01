#include "engine/core/ShortestDecimal.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string ShortestDecimal(float value) {
    char text[32];
#if defined(__cpp_lib_to_chars)
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("?");
#else  // the browser build's library has no floating-point to_chars: widen until it reads back
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
#endif
}

}  // namespace engine
