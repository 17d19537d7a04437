#pragma once
// A named, tagged object of a scene: a Transform, components, and its own active flag.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Active in itself, and active in the hierarchy (it and all its parents).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }

    // Adds a component. Outside scene loading, an active object wakes it (and enables it) at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) return const_cast<Transform*>(&transform_);
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        }
    }
    // Depth first over this object and its descendants; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& object) {
            if (!found) found = object.GetComponent<T>();
            return !found;
        });
        return found;
    }
    // This object or the nearest parent that has a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls f(Behaviour&) for each behaviour of this object, enabled or not, in the order they were added.
    template <class F>
    void ForEachBehaviour(F&& f) const {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get())) f(*behaviour);
        }
    }

    // Depth first, this object first; `visit` returns false to stop. Inactive subtrees are skipped unless
    // `includeInactive`.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (const Transform* child : transform_.children()) {
            if (!child->gameObject().VisitSubtree(includeInactive, visit)) return false;
        }
        return true;
    }

    bool destroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string objectName);
    void Attach(std::unique_ptr<Component> component);
    void HierarchyActivationMayHaveChanged(bool wasActiveInHierarchy);

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
};

}  // namespace engine
