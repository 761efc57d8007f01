#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Fields.h"

namespace engine {

/// Where and why a data file was refused.
struct DataError {
    std::string file;
    std::string path;  // inside the file, e.g. "levels[2].waves[0].enemy"
    std::string reason;
    std::string Message() const;
};

/// Resolves a reference field written in a data file as a name (for example a unit template).
using RefResolver = std::function<bool(const std::string& name, RefBase& ref)>;

/// Reads JSON data into anything with `VisitFields(FieldVisitor&)`, through its field list.
/// Every key must name a listed field of the right type; fields absent from the file keep their
/// defaults. The whole file is read into a copy first, so a malformed file leaves `target` as it was.
class DataFile {
  public:
    template <class T>
    static bool Read(std::string_view jsonText, const std::string& fileName, T& target, DataError& error,
                     const RefResolver& resolver = {}) {
        T copy = target;
        if (!ReadInto(
                jsonText, fileName, [&](FieldVisitor& v) { copy.VisitFields(v); }, error, resolver))
            return false;
        target = std::move(copy);
        return true;
    }
    template <class T>
    static bool Load(const std::string& path, T& target, DataError& error, const RefResolver& resolver = {}) {
        std::string text;
        if (!ReadText(path, text, error)) return false;
        return Read(text, path, target, error, resolver);
    }
    /// The listed fields as indented JSON (debug printing).
    template <class T>
    static std::string ToJson(T& source) {
        return Write([&](FieldVisitor& v) { source.VisitFields(v); });
    }

    static bool ReadText(const std::string& path, std::string& text, DataError& error);
    static bool ReadInto(std::string_view jsonText, const std::string& fileName,
                         const std::function<void(FieldVisitor&)>& visit, DataError& error,
                         const RefResolver& resolver);
    static std::string Write(const std::function<void(FieldVisitor&)>& visit);
};

}  // namespace engine
