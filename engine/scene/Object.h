#pragma once
// Base of everything a scene owns (objects and components): carries the liveness that Ref<T> reads.

#include <memory>

namespace engine {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Lifeline {
    bool alive = true;
};

class Object {
public:
    Object() : lifeline_(std::make_shared<Lifeline>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifeline_->alive = false; }

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

private:
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace engine
