/*
 * Runs two groups of recipe registrations behind separate one-way flags, so scenes may ask for
 * either group repeatedly and in whichever order.
 */
#include "content/art/Art.h"

#include "content/art/BackgroundArt.h"

#include "content/art/EffectArt.h"
#include "content/art/SceneryArt.h"
#include "content/art/UiArt.h"

namespace content {

void RegisterArt() {
    static bool done = false;
    if (done) return;
    done = true;
    AddUiArt();
    AddSceneryArt();
    AddEffectArt();
}

void RegisterLandArt() {
    static bool done = false;
    if (done) return;
    done = true;
    AddOtherLandsSceneryArt();
    AddBackgroundArt();
}

}  // namespace content
