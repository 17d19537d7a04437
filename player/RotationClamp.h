#pragma once
// The pitch clamp of the first-person views: limits a rotation's angle about the x axis and returns the
// result divided by its w, unnormalised, as the views store it. Apply it through its normalised form.

#include "engine/math/Math.h"

namespace game {

engine::Quat ClampRotationAroundXAxis(engine::Quat q, float minimumDegrees, float maximumDegrees);

}  // namespace game
