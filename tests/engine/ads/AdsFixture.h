#pragma once
#include <memory>
#include <string_view>

#include "engine/ads/standin/StandInAdNetwork.h"
#include "engine/EngineFixture.h"

namespace testutil {

/// An engine with the stand-in ad network installed. Frames wait for the network's thread to
/// finish what fell due, so each answer reaches the frame loop on the frame after it is due:
/// timing in these tests is exact although the answers come from another thread.
class AdsTest : public EngineTest {
  protected:
    std::shared_ptr<engine::StandInAdNetwork> network;

    void Install(engine::StandInAdSettings settings = {}) {
        network = engine::StandInAdNetwork::Install(engine, std::move(settings));
    }
    ~AdsTest() override { engine::AdNetwork::SetCurrent(nullptr); }

    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0f / 60.0f);
            if (network) network->Callbacks().WaitIdle();
        }
    }
    void PumpSeconds(float seconds) { Pump(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::SceneObject* Overlay(const char* name) { return engine.PersistentScene().Find(name); }

    /// The first object of this name under `root`, at any depth.
    static engine::SceneObject* Descendant(engine::SceneObject* root, std::string_view name) {
        if (!root) return nullptr;
        for (const auto& child : root->Children()) {
            if (child->name == name) return child.get();
            if (auto* found = Descendant(child.get(), name)) return found;
        }
        return nullptr;
    }
};

}  // namespace testutil
