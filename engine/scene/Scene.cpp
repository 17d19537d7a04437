/*
 * Owns a scene's objects and takes their components from waking through the frame passes to
 * destruction. StartLifecycle wakes what loading created; after that, adding a component or
 * activating an object wakes and enables at once. UpdateRunning decides when OnEnable and
 * OnDisable are sent, except in DestroyAll, which sends OnDisable itself. Destroy only queues a
 * request, and ApplyDueDestroys carries it out. Loops go by index because callbacks may add to the
 * lists being walked.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Slack for rounding in summed times: a destroy due at 2.0 is applied when the clock reads
// 1.9999995.
constexpr double kTimeTolerance = 1e-6;

// Calls f(GameObject&) for `root` and every descendant, active or not, parents first.
template <class F>
void ForEachInSubtree(GameObject& root, F&& f) {
    f(root);
    for (std::size_t i = 0; i < root.transform().children().size(); ++i) {
        ForEachInSubtree(root.transform().children()[i]->gameObject(), f);
    }
}

// The objects whose activity in the hierarchy follows `root`'s: root itself and the descendants that are
// active in themselves all the way down to it.
template <class F>
void ForEachFollowingRoot(GameObject& root, F&& f) {
    f(root);
    for (std::size_t i = 0; i < root.transform().children().size(); ++i) {
        GameObject& child = root.transform().children()[i]->gameObject();
        // An inactive child cuts off its whole subtree: those objects were inactive before and
        // stay so whatever root does.
        if (child.activeSelf()) ForEachFollowingRoot(child, f);
    }
}

}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    // make_unique cannot reach GameObject's private constructor; Scene can, as a friend.
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects_.back();
    if (parent) {
        // Linked without an activation check, since the new object has no components yet to wake
        // or disable.
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
    }
    return object;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->destroyed_ && !object->transform_.parent()) roots.push_back(object.get());
    }
    return roots;
}

// ---- lifecycle -------------------------------------------------------------------------------------

void Scene::StartLifecycle() {
    if (lifecycleStarted_) return;
    // Set before the loop, so that components added by an Awake are woken in OnComponentAdded.
    lifecycleStarted_ = true;
    // Index loops: components created by these callbacks are handled when they are added.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (object.destroyed_ || !object.activeInHierarchy()) continue;
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            Component& component = *object.components_[c];
            if (component.awoken_ || component.destroyed_ || !object.activeInHierarchy()) continue;
            component.awoken_ = true;
            component.Awake();
        }
    }
    // Enabling follows the waking loop, so an OnEnable sent from here finds the other active
    // objects awake.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) UpdateRunning(*behaviours_[i]);
}

void Scene::OnComponentAdded(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviours_.push_back(behaviour);
        if (behaviour->takesFrameCalls_) frameBehaviours_.push_back(behaviour);
    }
    // During loading the component is only listed, and StartLifecycle wakes it later; on an
    // inactive object OnActivated does.
    if (!lifecycleStarted_ || unloading_ || !component.gameObject().activeInHierarchy()) return;
    component.awoken_ = true;
    component.Awake();
    // Asks UpdateRunning instead of enabling outright, as Awake may have disabled the behaviour or
    // deactivated its object.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) UpdateRunning(*behaviour);
}

void Scene::WakeSubtree(GameObject& root) {
    ForEachFollowingRoot(root, [](GameObject& object) {
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            Component& component = *object.components_[c];
            // An Awake may deactivate the object again: then the rest waits for the next activation.
            if (component.awoken_ || component.destroyed_ || !object.activeInHierarchy()) continue;
            component.awoken_ = true;
            component.Awake();
        }
    });
}

void Scene::OnActivated(GameObject& object) {
    if (unloading_) return;
    // The subtree is woken before the second walk enables its behaviours, so an OnEnable can use
    // components that woke with it.
    WakeSubtree(object);
    ForEachFollowingRoot(object, [this](GameObject& each) {
        for (std::size_t c = 0; c < each.components_.size(); ++c) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(each.components_[c].get())) UpdateRunning(*behaviour);
        }
    });
}

void Scene::OnDeactivated(GameObject& object) {
    ForEachFollowingRoot(object, [this](GameObject& each) {
        for (std::size_t c = 0; c < each.components_.size(); ++c) {
            auto* behaviour = dynamic_cast<Behaviour*>(each.components_[c].get());
            if (!behaviour) continue;
            // Stopped here for disabled behaviours too, which UpdateRunning passes over because
            // they were not running. Delayed calls stay pending.
            sequences_.StopAll(behaviour);
            UpdateRunning(*behaviour);
        }
    });
}

// Works out whether the behaviour should run and sends a callback only when the answer flips, so
// it can be called after any change. Enabling under an inactive parent gives false against a false
// running_, and nothing is sent.
void Scene::UpdateRunning(Behaviour& behaviour) {
    bool shouldRun = lifecycleStarted_ && !unloading_ && behaviour.enabled_ && behaviour.awoken_ &&
                     !behaviour.destroyed_ && behaviour.gameObject().activeInHierarchy();
    if (shouldRun == behaviour.running_) return;
    // Stored before the callback: if OnEnable disables its own behaviour, the nested call sees
    // running_ true and sends OnDisable.
    behaviour.running_ = shouldRun;
    if (shouldRun) {
        behaviour.OnEnable();
    } else {
        behaviour.OnDisable();
    }
}

// ---- destruction -----------------------------------------------------------------------------------

void Scene::Destroy(GameObject& object, float delay) {
    // The lifeline is queued too, since the raw pointer may dangle by the due time. At time 5 a
    // delay of 2 falls due at 7.
    pendingDestroys_.push_back({&object, object.lifeline(), time_ + delay, true, false});
}

void Scene::Destroy(Component& component, float delay) {
    pendingDestroys_.push_back({&component, component.lifeline(), time_ + delay, false, false});
}

void Scene::ApplyDueDestroys() {
    if (pendingDestroys_.empty()) return;
    // Index loop: an OnDestroy may ask for more destroys, which are due at once when their delay is 0.
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
        // Copied because a callback may queue another destroy and reallocate the vector under a
        // reference.
        PendingDestroy pending = pendingDestroys_[i];
        if (pending.handled || time_ + kTimeTolerance < pending.dueTime) continue;
        // Marked in the vector, not on the copy, so the erase below drops the entry even when its
        // target is already gone.
        pendingDestroys_[i].handled = true;
        if (!pending.lifeline->alive) continue;  // already gone with its parent or by another request
        if (pending.isObject) {
            DestroyNow(*static_cast<GameObject*>(pending.target));
        } else {
            DestroyNow(*static_cast<Component*>(pending.target));
        }
    }
    std::erase_if(pendingDestroys_, [](const PendingDestroy& pending) { return pending.handled; });
}

void Scene::ReleaseComponent(Component& component) {
    // With destroyed_ set, UpdateRunning can only settle on false, so a running behaviour gets
    // OnDisable here, before its OnDestroy.
    component.destroyed_ = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        sequences_.StopAll(behaviour);
        delayedCalls_.CancelAll(behaviour);
        UpdateRunning(*behaviour);
    }
}

// Goes through the subtree in phases: mark, disable, notify, and only then free. Memory stays
// valid until the end, so an OnDisable or OnDestroy can still look at other doomed objects.
void Scene::DestroyNow(GameObject& root) {
    std::vector<GameObject*> doomed;
    ForEachInSubtree(root, [&doomed](GameObject& object) {
        if (!object.destroyed_) doomed.push_back(&object);
    });
    // Marked before the callbacks, so FindWithTag and rootObjects already pass over the doomed
    // objects while those run.
    for (GameObject* object : doomed) object->destroyed_ = true;
    for (GameObject* object : doomed) {
        for (std::size_t c = 0; c < object->components_.size(); ++c) ReleaseComponent(*object->components_[c]);
        object->transform_.destroyed_ = true;
    }
    for (GameObject* object : doomed) {
        for (std::size_t c = 0; c < object->components_.size(); ++c) {
            Component& component = *object->components_[c];
            if (component.awoken_) component.OnDestroy();
        }
    }
    // Only root can have a parent that survives, so only root needs detaching.
    root.transform_.DetachFromParent();
    // These lists hold raw pointers and must be pruned before objects_ frees the behaviours, or
    // the test would read freed memory.
    std::erase_if(behaviours_, [](const Behaviour* behaviour) { return behaviour->destroyed_; });
    std::erase_if(frameBehaviours_, [](const Behaviour* behaviour) { return behaviour->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& object) { return object->destroyed_; });
}

void Scene::DestroyNow(Component& component) {
    // The Transform is a member of its object and cannot be erased on its own, so a request to
    // destroy it is ignored.
    if (component.destroyed_ || &component == &component.transform()) return;
    ReleaseComponent(component);
    if (component.awoken_) component.OnDestroy();
    std::erase_if(behaviours_, [](const Behaviour* behaviour) { return behaviour->destroyed_; });
    std::erase_if(frameBehaviours_, [](const Behaviour* behaviour) { return behaviour->destroyed_; });
    // This frees the component, so nothing may touch it afterwards.
    std::erase_if(component.gameObject().components_,
                  [&component](const std::unique_ptr<Component>& each) { return each.get() == &component; });
}

void Scene::DestroyAll() {
    // Once unloading_ is set, a second call, such as the destructor's after an explicit one,
    // returns here.
    if (unloading_) return;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->BeforeUnload();
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& behaviour = *behaviours_[i];
        sequences_.StopAll(&behaviour);
        if (!behaviour.running_) continue;
        // Cleared before the callback: if OnDisable sets enabled to false, UpdateRunning finds no
        // change and does not send it again.
        behaviour.running_ = false;
        behaviour.OnDisable();
    }
    // Set only after the OnDisable round. From here UpdateRunning enables nothing, and components
    // added by an OnDestroy are not woken.
    unloading_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        object.destroyed_ = true;
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            Component& component = *object.components_[c];
            component.destroyed_ = true;
            if (component.awoken_) component.OnDestroy();
        }
    }
    sequences_.Clear();
    delayedCalls_.Clear();
    pendingDestroys_.clear();
    behaviours_.clear();
    frameBehaviours_.clear();
    // Children first would not matter: every object goes, and transforms hold no ownership.
    objects_.clear();
}

// ---- lookup ----------------------------------------------------------------------------------------

GameObject* Scene::Find(std::string_view path, bool includeInactive) const {
    // For "A/B/C" the root name is "A" and the transform searches for "B/C"; without a slash the
    // root itself is the match.
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->destroyed_ || object->transform_.parent() || object->name != rootName) continue;
        Transform* found = slash == std::string_view::npos ? &object->transform_
                                                           : object->transform_.Find(path.substr(slash + 1));
        // Roots may share a name, so when one lacks the path or is inactive the search goes on to
        // the next.
        if (found && (includeInactive || found->gameObject().activeInHierarchy())) return &found->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->destroyed_ && object->tag == tag && object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

// ---- frame passes ----------------------------------------------------------------------------------

void Scene::BeginFrame(double sceneTime, std::uint64_t frame) {
    time_ = sceneTime;
    frame_ = frame;
    // Sequences and delayed calls get the same time that destroy delays are measured from.
    sequences_.SetClock(sceneTime, frame);
    delayedCalls_.SetClock(sceneTime, frame);
}

void Scene::FixedStep(float step) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FixedStep(step);
}

void Scene::DeliverPointer(const std::optional<Ray>& press) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->DeliverPointer(press);
}

void Scene::StartPass() {
    // The count is fixed up front, so a behaviour added by a Start waits for the next StartPass.
    const std::size_t count = frameBehaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& behaviour = *frameBehaviours_[i];
        if (!behaviour.running_ || behaviour.started_) continue;
        // Not reset on disabling, so enabling a behaviour again does not repeat its Start.
        behaviour.started_ = true;
        behaviour.Start();
    }
}

void Scene::UpdatePass() {
    const std::size_t count = frameBehaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& behaviour = *frameBehaviours_[i];
        // A behaviour enabled since the last StartPass gets no Update until its Start has run.
        if (behaviour.running_ && behaviour.started_) behaviour.Update();
    }
}

void Scene::AfterUpdate() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->AfterUpdate();
}

void Scene::SequencePass() {
    sequences_.ResumeDue();
    delayedCalls_.RunDue();
}

void Scene::LateUpdatePass() {
    const std::size_t count = frameBehaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& behaviour = *frameBehaviours_[i];
        if (behaviour.running_ && behaviour.started_) behaviour.LateUpdate();
    }
}

void Scene::BeforeLateUpdate() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->BeforeLateUpdate();
}

void Scene::AfterLateUpdate() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->AfterLateUpdate();
}

void Scene::Draw() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Draw();
}

void Scene::BroadcastApplicationFocus(bool focused) {
    // Unlike the frame passes, this loop rereads the size, so active objects created by a handler
    // get the message too.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (object.destroyed_ || !object.activeInHierarchy()) continue;
        object.ForEachBehaviour([focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
    }
}

}  // namespace engine
