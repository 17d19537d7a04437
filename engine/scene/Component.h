#pragma once
// A part of a GameObject. Every component is told once when it wakes (its object first active in the
// hierarchy) and once when it is destroyed.

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

    virtual void Awake() {}
    virtual void OnDestroy() {}

    bool awoken() const { return awoken_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
