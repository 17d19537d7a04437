#pragma once
// How Rigidbody::AddForce and AddTorque apply their vector.

namespace engine {

enum class ForceMode {
    Force,           // continuous: acts for one physics step, Δv = F·step/m
    Impulse,         // at once: Δv = J/m
    VelocityChange,  // at once, mass ignored: Δv = v
};

}  // namespace engine
