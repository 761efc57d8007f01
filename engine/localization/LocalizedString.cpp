/*
 * Looks the text up afresh on each call and caches nothing, so the result follows the selected
 * locale.
 */
#include "engine/localization/LocalizedString.h"

#include "engine/localization/Localization.h"

namespace engine {

std::string LocalizedString::GetLocalizedString() const {
    return Localization::Format(key, arguments);
}

}  // namespace engine
