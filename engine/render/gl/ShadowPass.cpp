#include "engine/render/gl/ShadowPass.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/LitShaderSource.h"

namespace engine::gl {
namespace {

// uMatrix is the light's view-projection times the model matrix, or, skinned, the view-projection alone
// (the joints place the vertex in the world).
constexpr const char* kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMatrix;
void main() {
#ifdef SKINNED
    gl_Position = uMatrix * vec4(vec4(aPosition, 1.0) * Skin(), 1.0);
#else
    gl_Position = uMatrix * vec4(aPosition, 1.0);
#endif
}
)";

constexpr const char* kDepthFragmentShader = R"(
void main() {}
)";

// Depth offset against shadow acne: a slope part (surfaces seen edge-on by the light) and a constant part
// in steps of the depth buffer.
constexpr float kSlopeOffset = 2.0f;
constexpr float kConstantOffset = 4.0f;

constexpr std::uint64_t kFingerprintSeed = 14695981039346656037ull;

// FNV-1a over the bytes of `value`.
template <class T>
std::uint64_t Fingerprint(std::uint64_t hash, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

}  // namespace

ShadowPass::ShadowPass()
    : program_(kDepthVertexShader, kDepthFragmentShader),
      skinnedProgram_(std::string(kSkinnedVariant) + kDepthVertexShader, kDepthFragmentShader),
      matrix_(program_.Uniform("uMatrix")),
      skinnedMatrix_(skinnedProgram_.Uniform("uMatrix")),
      joints_(skinnedProgram_.Uniform("uJoints")) {}

ShadowPass::~ShadowPass() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowPass::Allocate(int resolution) {
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glGenFramebuffers(1, &framebuffer_);
    }
    resolution_ = resolution;
    drawn_.fill(0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, resolution, resolution, kMaxShadowedLights, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared texture blends the four nearest comparisons.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void ShadowPass::Draw(RenderFrame& frame, int resolution) {
    lastCasterCount_ = 0;
    lastRedrawCount_ = 0;
    frame.shadowMaps = 0;
    if (frame.shadowCount == 0) return;
    resolution = std::clamp(resolution, kMinResolution, kMaxResolution);
    if (resolution != resolution_) Allocate(resolution);
    frame.shadowMaps = texture_;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glViewport(0, 0, resolution, resolution);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeOffset, kConstantOffset);
    for (int layer = 0; layer < frame.shadowCount; ++layer) {
        const Mat4& viewProjection = frame.shadows[layer].viewProjection;
        const Frustum view(viewProjection);
        const LightData& light = frame.lights[static_cast<std::size_t>(frame.shadows[layer].light)];
        // The casters, and what the map would look like: the same view of the same casters in the same
        // places gives the same map, which is then kept.
        std::uint64_t signature = Fingerprint(kFingerprintSeed, viewProjection);
        int casters = 0;
        for (DrawItem& item : frame.items) {
            // A lamp's own body, around the light, would shadow all it lights.
            item.castsIntoMap =
                view.Intersects(item.bounds) && (light.directional || !item.bounds.Contains(light.position));
            if (!item.castsIntoMap) continue;
            signature = Fingerprint(Fingerprint(signature, item.model), item.mesh);
            // A posed mesh's shadow moves with its joints.
            for (int j = 0; j < item.jointCount; ++j)
                signature = Fingerprint(signature, frame.joints[static_cast<std::size_t>(item.firstJoint + j)]);
            ++casters;
        }
        if (signature == drawn_[static_cast<std::size_t>(layer)]) continue;
        drawn_[static_cast<std::size_t>(layer)] = signature;
        ++lastRedrawCount_;
        lastCasterCount_ += casters;

        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, texture_, 0, layer);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(frame, viewProjection);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowPass::DrawCasters(const RenderFrame& frame, const Mat4& viewProjection) {
    program_.Use();
    for (const DrawItem& item : frame.items) {
        if (!item.castsIntoMap || item.firstJoint >= 0) continue;
        const Mat4 modelViewProjection = viewProjection * item.model;
        glUniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(modelViewProjection));
        item.mesh->Draw();
    }
    bool skinnedInUse = false;
    for (const DrawItem& item : frame.items) {
        if (!item.castsIntoMap || item.firstJoint < 0) continue;
        if (!skinnedInUse) {
            skinnedProgram_.Use();
            glUniformMatrix4fv(skinnedMatrix_, 1, GL_FALSE, glm::value_ptr(viewProjection));
            skinnedInUse = true;
        }
        jointUniforms_.Upload(frame, item, joints_);
        item.mesh->Draw();
    }
}

}  // namespace engine::gl
