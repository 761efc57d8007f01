#pragma once
#include <string>

namespace engine {

/// The fewest decimal digits that read back as the same float ("1.5", "2", "0.1").
std::string ShortestDecimal(float value);

}  // namespace engine
