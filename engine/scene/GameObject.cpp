/*
 * Works out an object's activity from its own flag and those of its parents, and hands its
 * components to the scene. SetActive compares that activity before and after, so the scene hears
 * only of real changes.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {
    transform_.gameObject_ = this;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes: under an inactive parent both readings are false and nothing
    // is sent.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    HierarchyActivationMayHaveChanged(wasActive);
}

void GameObject::HierarchyActivationMayHaveChanged(bool wasActiveInHierarchy) {
    bool isActive = activeInHierarchy();
    if (isActive == wasActiveInHierarchy || !scene_->lifecycleStarted()) return;
    if (isActive) {
        scene_->OnActivated(*this);
    } else {
        scene_->OnDeactivated(*this);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    static std::uint64_t nextCreationIndex = 1;
    // Owner and index must be set before OnComponentAdded, which may run Awake at once.
    component->gameObject_ = this;
    component->creationIndex_ = nextCreationIndex++;
    Component& added = *component;
    components_.push_back(std::move(component));
    scene_->OnComponentAdded(added);
}

}  // namespace engine
