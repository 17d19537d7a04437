#pragma once
// Which lights get a shadow map this frame, and the view each map is drawn from. Plain computation on the
// gathered frame, without GL, so that the choice and the matrices can be checked on their own.
//   spot         a perspective view along the light, as wide as its cone, as deep as its range
//   directional  an orthographic box along the light around the part of the view within shadowDistance,
//                moved in steps of whole texels so that shadow edges do not crawl as the camera moves
//   point        one wide perspective view from the light toward what the camera looks at (a cube of six
//                maps would cost six passes), turned in steps of 15 degrees; surfaces outside it are lit
//                unshadowed

#include <array>

#include "engine/render/Frustum.h"
#include "engine/render/gl/RenderFrame.h"

namespace engine::gl {

// The width of a point light's single map, degrees.
inline constexpr float kPointShadowFieldOfView = 120.0f;

struct ShadowViewSettings {
    int resolution = 1024;
    float directionalDistance = 30.0f;
};

// Picks up to kMaxShadowedLights of the frame's lights that cast shadows and whose light reaches into
// `view`: directional lights first, then the nearest to the camera; equals keep the frame's order. Fills
// frame.shadows (the light index and view of each map) and each chosen light's shadowLayer.
void ChooseShadowViews(RenderFrame& frame, const Frustum& view, const ShadowViewSettings& settings);

}  // namespace engine::gl
