/*
 * Keeps the first live instance and destroys later ones.
 */
#include "game/ads/PlaceholderAds.h"

#include "engine/loop/Engine.h"

namespace game {

void PlaceholderAds::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(Object());
        // Without this return, the duplicate would take over `instance` although its object is
        // being destroyed.
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(Object());
}

void PlaceholderAds::VisitFields(engine::FieldVisitor& v) {
    v.Field("PLACEHOLDER_ANDROID_ID", PLACEHOLDER_ANDROID_ID);
    v.Field("PLACEHOLDER_IOS_ID", PLACEHOLDER_IOS_ID);
    v.Field("isTestMode", isTestMode);
}

}  // namespace game
