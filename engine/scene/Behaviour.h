#pragma once
// A component with an enabled flag that takes part in the frame: it runs while enabled and its object is
// active in the hierarchy. Messages from physics, the pointer and focus reach it even when disabled.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Collider;
struct Collision;
class Behaviour;

// `behaviour.enabled = false` reads like a field and runs OnDisable as a setter would.
class EnabledFlag {
public:
    explicit EnabledFlag(Behaviour& owner) : owner_(owner) {}
    EnabledFlag(const EnabledFlag&) = delete;
    EnabledFlag& operator=(bool value);
    EnabledFlag& operator=(const EnabledFlag& other) { return *this = static_cast<bool>(other); }
    operator bool() const;  // NOLINT: reads like the bool it stands for

private:
    Behaviour& owner_;
};

class Behaviour : public Component {
public:
    // Whether the scene calls Start, Update and LateUpdate. Behaviours that never use them (colliders, of
    // which a level has thousands) say None, and the frame passes do not visit them.
    enum class FrameCalls { Taken, None };

    EnabledFlag enabled{*this};

    void SetEnabled(bool value);
    bool isEnabled() const { return enabled_; }
    // Enabled and its object active in the hierarchy, as the frame sees it.
    bool isActiveAndEnabled() const { return running_; }
    bool started() const { return started_; }  // Start has run (never, without frame calls)

    // Lifecycle and frame.
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}

    // Messages, delivered whether the behaviour is enabled or not.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnMouseDown() {}
    virtual void OnApplicationFocus(bool) {}

    // Timed sequences: the first step runs inside this call. They stop when the object is deactivated or
    // destroyed, not when the behaviour is disabled.
    void StartSequence(Sequence sequence);
    void StopAllSequences();

    // Calls `method` once after `delaySeconds` of scene time, unless this behaviour is destroyed first.
    template <class T>
    void Invoke(void (T::*method)(), float delaySeconds) {
        InvokeCall(delaySeconds, [target = Ref<T>(static_cast<T*>(this)), method] {
            if (T* t = target.get()) (t->*method)();
        });
    }
    void InvokeCall(float delaySeconds, std::function<void()> call);
    void CancelInvoke();
    bool IsInvoking() const;

protected:
    explicit Behaviour(FrameCalls calls = FrameCalls::Taken) : takesFrameCalls_(calls == FrameCalls::Taken) {}

private:
    friend class Scene;
    bool takesFrameCalls_;
    bool enabled_ = true;
    bool running_ = false;
    bool started_ = false;
};

}  // namespace engine
