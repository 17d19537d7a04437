#pragma once
// A non-owning reference to a scene object or component that reads as empty once its target is destroyed.

#include <cassert>
#include <concepts>
#include <memory>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
    Ref(T* target) : target_(target), lifeline_(target ? target->lifeline() : nullptr) {}  // NOLINT
    Ref(T& target) : Ref(&target) {}                                                      // NOLINT

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    // The target, or nullptr once it has been destroyed (or when never set).
    T* get() const { return lifeline_ && lifeline_->alive ? target_ : nullptr; }
    T* operator->() const {
        T* target = get();
        assert(target && "Ref used after its target was destroyed");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace engine
