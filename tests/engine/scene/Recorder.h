/*
 * The overridden callbacks all go through Note, which appends to a journal owned by the caller;
 * recorders sharing one journal therefore show the order of calls across objects.
 */
#pragma once
// A behaviour that writes each call it gets, as "name.Call", into a shared journal.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    // Only a reference to the journal is kept, so it must outlive the recorder, including its
    // OnDestroy.
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so whatever the hook triggers is journalled behind this Update. An
        // empty hook is skipped, as calling it would throw.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }

    std::function<void()> onUpdate;

    void Note(const std::string& what) { journal_.push_back(label_ + "." + what); }

private:
    Journal& journal_;
    std::string label_;
};

}  // namespace testing_support
