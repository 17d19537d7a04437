#pragma once
// Owns a scene's objects, runs their lifecycle and the passes of a frame in creation order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/sequence/DelayedCalls.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {

class Scene {
public:
    // A scene is built first (objects and components created, nothing called), then started.
    explicit Scene(std::string name, int buildIndex = -1);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Runs the lifecycle of everything built so far: Awake for every component of an active object,
    // then OnEnable for every running behaviour, each in creation order. From then on new components
    // and activations are handled at once.
    void StartLifecycle();
    bool lifecycleStarted() const { return lifecycleStarted_; }

    // Removes an object (with its children) or a component at the end of the frame in which `delay`
    // seconds of scene time have passed.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

    // Lookup. Paths are names from the root: "Player/Main Camera".
    GameObject* Find(std::string_view path, bool includeInactive = true) const;
    GameObject* FindWithTag(std::string_view tag) const;  // active objects only
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->destroyed_ || (!includeInactive && !object->activeInHierarchy())) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->destroyed_ || (!includeInactive && !object->activeInHierarchy())) continue;
            object->GetComponents(found);
        }
        return found;
    }
    // Every object in creation order, destroyed ones excluded at the next sweep.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

    // Per-scene services, created on first use.
    template <class T>
    T& System() {
        for (auto& [type, system] : systems_) {
            if (type == typeid(T)) return static_cast<T&>(*system);
        }
        auto created = std::make_unique<T>(*this);
        T& result = *created;
        systems_.emplace_back(typeid(T), std::move(created));
        return result;
    }
    template <class T>
    T* FindSystem() const {
        for (const auto& [type, system] : systems_) {
            if (type == typeid(T)) return static_cast<T*>(system.get());
        }
        return nullptr;
    }

    SequenceScheduler& sequences() { return sequences_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    double time() const { return time_; }
    std::uint64_t frame() const { return frame_; }

    // The passes of one frame, called by the frame loop in this order.
    void BeginFrame(double sceneTime, std::uint64_t frame);
    void FixedStep(float step);
    void DeliverPointer(const std::optional<Ray>& press);
    void StartPass();
    void UpdatePass();
    void AfterUpdate();
    void SequencePass();
    void BeforeLateUpdate();
    void LateUpdatePass();
    void AfterLateUpdate();
    void Draw();
    void ApplyDueDestroys();

    // Focus change, to every behaviour of every active object, enabled or not.
    void BroadcastApplicationFocus(bool focused);

    // Unload: OnDisable and OnDestroy for everything, in creation order.
    void DestroyAll();

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    void OnComponentAdded(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void UpdateRunning(Behaviour& behaviour);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void ReleaseComponent(Component& component);
    void WakeSubtree(GameObject& root);

    struct PendingDestroy {
        Object* target;  // GameObject or Component
        std::shared_ptr<Lifeline> lifeline;
        double dueTime;
        bool isObject;
        bool handled;
    };

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;       // creation order
    std::vector<Behaviour*> frameBehaviours_;  // the ones that take frame calls; the frame passes walk this
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    std::vector<PendingDestroy> pendingDestroys_;
    SequenceScheduler sequences_;
    DelayedCalls delayedCalls_;
    double time_ = 0.0;
    std::uint64_t frame_ = 0;
    bool lifecycleStarted_ = false;
    bool unloading_ = false;
};

}  // namespace engine
