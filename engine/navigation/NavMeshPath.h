#pragma once
// The result of a path query: how far it got and the corner points to walk through.

#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // ends at the target
    PathPartial,   // the target cannot be reached: ends at the nearest point that can
    PathInvalid,   // the start is not on the navmesh: no corners
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vec3> corners;  // start first, end last; reused between queries

    // Sum of the distances between successive corners.
    float Length() const {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
        return length;
    }
};

// A point found on the navmesh.
struct NavMeshHit {
    Vec3 position{0.0f};
    float distance = 0.0f;  // from the point asked about
    bool hit = false;
};

}  // namespace engine
