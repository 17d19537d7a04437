#include "engine/render/gl/JointUniforms.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

void JointUniforms::Upload(const RenderFrame& frame, const DrawItem& item, GLint location) {
    // Each joint as the three rows of its affine part (the shader multiplies a row vector by them).
    const int count = std::min(item.jointCount, kMaxSkinJoints);
    for (int j = 0; j < count; ++j) {
        const Mat4& joint = frame.joints[static_cast<std::size_t>(item.firstJoint + j)];
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                rows_[static_cast<std::size_t>(j * 12 + row * 4 + column)] = joint[column][row];
            }
        }
    }
    glUniformMatrix3x4fv(location, count, GL_FALSE, rows_.data());
}

}  // namespace engine::gl
