#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace testutil {

/// A fresh engine per test, stepping 1/60 s frames.
class EngineTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    engine::Engine engine;
    engine::Scene& scene() { return engine.ActiveScene(); }
    void Frames(int n, float dt = 1.0f / 60.0f) { engine.RunFrames(n, dt); }
};

/// Records its lifecycle calls as "name:Hook" into a shared journal.
class Recorder : public engine::Component {
    FORTRESS_COMPONENT(Recorder)
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool logFrames = false;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (logFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (logFrames) Note("Update");
    }
    void LateUpdate() override {
        if (logFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void VisitFields(engine::FieldVisitor& v) override { v.Field("label", label); }
    void Ping() { Note("Ping"); }
    void DeclareOperations(engine::Operations& ops) override { ops.Add("Ping", &Recorder::Ping); }

    void Note(const char* hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
};

}  // namespace testutil
