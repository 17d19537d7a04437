#pragma once
// Sends a skinned item's joint matrices to a program built with kSkinnedVariant.

#include <array>

#include "engine/render/Model.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/RenderFrame.h"

namespace engine::gl {

class JointUniforms {
public:
    // Uploads the joints of `item` (at most kMaxSkinJoints) from `frame` to the uJoints array at `location`
    // of the program in use.
    void Upload(const RenderFrame& frame, const DrawItem& item, GLint location);

private:
    std::array<float, kMaxSkinJoints * 12> rows_{};  // reused: uploading allocates nothing
};

}  // namespace engine::gl
