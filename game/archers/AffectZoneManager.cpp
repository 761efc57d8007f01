/*
 * Keeps the state of a pick: open while isChecking is set, then locked by isAffectZoneWorking
 * until the zone calls FinishAffect. ActiveZone opens the pick and Update follows the pointer
 * while it is open. A press that ends without a drag goes through PickAt and ZoneAt to Pick, which
 * starts the zone and the button's cool-down. Pick can also be called directly, without a pointer.
 */
#include "game/archers/AffectZoneManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/archers/AffectZone.h"
#include "game/archers/AffectZoneButton.h"

namespace game {

namespace {
constexpr float kTapRadius = 0.01f;
constexpr float kReferenceHeight = 720;
}  // namespace

void AffectZoneManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("affectZoneList", affectZoneList);
    v.Field("isChecking", isChecking);
    v.Field("isAffectZoneWorking", isAffectZoneWorking);
    v.Field("dragThreshold", dragThreshold);
}

void AffectZoneManager::Awake() {
    instance = this;
}

void AffectZoneManager::OnDestroy() {
    // A manager that woke later may already hold the instance, and this one must not clear it.
    if (instance.Get() == this) instance = nullptr;
}

void AffectZoneManager::Start() {
    ShowZones(false);
}

void AffectZoneManager::ShowZones(bool show) {
    for (const auto& zone : affectZoneList)
        if (zone) zone->Object().SetActive(show);
}

bool AffectZoneManager::ActiveZone(AffectZoneType type, AffectZoneButton* button) {
    if (isChecking || isAffectZoneWorking) return false;
    bool any = false;
    for (const auto& zone : affectZoneList) any = any || zone;
    if (!any) {
        engine::Log::Warning("area powers: this level has no zone to strike");
        return false;
    }
    pickedBtn = button;
    affectType = type;
    isChecking = true;
    // A press already held when the pick opens does not count; the tap must begin afterwards.
    pressing = false;
    ShowZones(true);
    return true;
}

void AffectZoneManager::Update() {
    if (!isChecking) {
        pressing = false;
        return;
    }
    FollowPointer();
}

void AffectZoneManager::FollowPointer() {
    using engine::Input;
    const engine::Vec2 pointer = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        // A press on a HUD button belongs to the button.
        pressing = !engine::EventSystem::IsPointerOverUI();
        dragged = false;
        pressStart = pointer;
    }
    if (!pressing) return;
    const float scale = engine::Screen::height > 0 ? static_cast<float>(engine::Screen::height) / kReferenceHeight : 1;
    const engine::Vec2 travel = pointer - pressStart;
    // On a screen 1440 pixels high the scale is 2, so the default 12 becomes 24 pixels. The flag
    // stays set if the pointer comes back, so a scroll that ends where it began picks nothing.
    if (std::hypot(travel.x, travel.y) > dragThreshold * scale) dragged = true;
    // A button that is no longer held also ends the press, so a missed release cannot leave it
    // open.
    if (!Input::GetMouseButtonUp(0) && Input::GetMouseButton(0)) return;
    pressing = false;
    if (dragged) return;
    const engine::Camera* camera = engine::Camera::main.Get();
    if (!camera) return;
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    PickAt({world.x, world.y});
}

AffectZone* AffectZoneManager::ZoneAt(engine::Vec2 worldPoint) {
    int count = engine::Physics2D::OverlapCircleNonAlloc(worldPoint, kTapRadius, hits,
                                                         engine::Physics2D::DefaultRaycastLayers);
    for (int i = 0; i < count; ++i) {
        AffectZone* zone = hits[static_cast<size_t>(i)]->Object().GetComponent<AffectZone>();
        if (!zone) continue;
        for (const auto& listed : affectZoneList)
            if (listed.Get() == zone) return zone;
    }
    return nullptr;
}

bool AffectZoneManager::PickAt(engine::Vec2 worldPoint) {
    if (!isChecking) return false;
    AffectZone* zone = ZoneAt(worldPoint);
    if (!zone) return false;
    Pick(*zone);
    return true;
}

void AffectZoneManager::Pick(AffectZone& zone) {
    if (!isChecking) return;
    // Hiding the picked zone along with the others resets its flags and enemy list before Active
    // starts it.
    ShowZones(false);
    // Shown again, the zone starts an empty list that the next physics step fills.
    zone.Object().SetActive(true);
    pickedZone = &zone;
    zone.Active(affectType);
    // A clicked button has stopped its counter and would stay locked without this call.
    if (AffectZoneButton* button = pickedBtn.Get()) button->BeginCoolDown();
    isChecking = false;
    isAffectZoneWorking = true;
}

}  // namespace game
