#pragma once
#include <string>
#include <vector>

#include "engine/scene/Fields.h"

namespace engine {

/// A reference to one text of the string tables, by key, with the arguments that fill its
/// "{0}", "{1}", ... placeholders ("Level {0}" with "3" reads "Level 3").
struct LocalizedString {
    std::string key;
    std::vector<std::string> arguments;

    bool IsEmpty() const { return key.empty(); }
    /// The text in the selected locale with the arguments filled in.
    std::string GetLocalizedString() const;

    void VisitFields(FieldVisitor& v) {
        v.Field("key", key);
        v.Field("arguments", arguments);
    }
};

}  // namespace engine
