#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Shared read-only definitions (controllers, skeletons) registered by name, so that components can
/// name them in a plain string field that copies, data files and debug printing all understand.
/// Registering a name again replaces the entry; holders of the old one keep it alive.
template <class T>
class NamedLibrary {
  public:
    static void Register(std::shared_ptr<const T> item) {
        if (item) Items()[item->name] = std::move(item);
    }
    static std::shared_ptr<const T> Find(std::string_view name) {
        auto it = Items().find(name);
        return it == Items().end() ? nullptr : it->second;
    }

  private:
    static std::map<std::string, std::shared_ptr<const T>, std::less<>>& Items() {
        static std::map<std::string, std::shared_ptr<const T>, std::less<>> items;
        return items;
    }
};

}  // namespace engine
