/*
 * Passes a behaviour's enabled flag, timed sequences and delayed calls on to its scene, which runs
 * them. Sequences and calls are filed under the behaviour's own pointer, and stopping, cancelling
 * and asking all go by that key.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

EnabledFlag& EnabledFlag::operator=(bool value) {
    owner_.SetEnabled(value);
    return *this;
}

EnabledFlag::operator bool() const { return owner_.isEnabled(); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is stored first because UpdateRunning reads it; on an inactive object no callback
    // follows.
    scene().UpdateRunning(*this);
}

void Behaviour::StartSequence(Sequence sequence) {
    // Like the sequences it would stop, a sequence cannot start on an inactive object.
    if (!gameObject().activeInHierarchy()) return;
    scene().sequences().Start(std::move(sequence), this);
}

void Behaviour::StopAllSequences() { scene().sequences().StopAll(this); }

void Behaviour::InvokeCall(float delaySeconds, std::function<void()> call) {
    scene().delayedCalls().Add(this, delaySeconds, std::move(call));
}

void Behaviour::CancelInvoke() { scene().delayedCalls().CancelAll(this); }

bool Behaviour::IsInvoking() const { return scene().delayedCalls().IsPending(this); }

}  // namespace engine
