#pragma once
// A part of a GameObject. Every component is told once when it wakes (its object first active in the
// hierarchy) and once when it is destroyed.

#include <cstdint>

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

    // Increases with every component made in the process: orders components by creation.
    std::uint64_t creationIndex() const { return creationIndex_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    std::uint64_t creationIndex_ = 0;
    bool awoken_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
