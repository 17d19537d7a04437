#include "engine/render/gl/ForwardRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/LitShaderSource.h"

namespace engine::gl {
namespace {

// The inner edge of a spot cone, as a fraction of its half angle: light fades out over the outer part.
constexpr float kSpotInnerFraction = 0.8f;
// Cone edges below any cosine: a point light lights every direction.
constexpr Vec2 kPointLightCone{-3.0f, -2.0f};

Vec2 ConeCosines(float spotAngleDegrees) {
    if (spotAngleDegrees <= 0.0f) return kPointLightCone;
    const float halfAngle = glm::radians(std::min(spotAngleDegrees, 179.0f) * 0.5f);
    return {std::cos(halfAngle), std::cos(halfAngle * kSpotInnerFraction)};
}

int FogModeIndex(FogData::Mode mode) {
    return static_cast<int>(mode);
}

}  // namespace

ForwardRenderer::ForwardRenderer()
    : program_(kLitVertexShader, kLitFragmentShader), white_(GpuTexture::White()) {
    const GLuint id = program_.id();
    auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
    at_ = {at("uModel"),          at("uNormalMatrix"),   at("uViewProjection"),
           at("uColor"),          at("uTexture"),        at("uAmbient"),
           at("uCameraPosition"), at("uLightCount"),     at("uLightPositionRange"),
           at("uLightColor"),     at("uLightDirection"), at("uLightCone"),
           at("uFogMode"),        at("uFogColor"),       at("uFogParams")};
}

void ForwardRenderer::UploadFrameUniforms(const RenderFrame& frame) const {
    const Mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(at_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(at_.ambient, 1, glm::value_ptr(frame.ambient));
    glUniform3fv(at_.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform1i(at_.texture, 0);

    const int count = std::min(static_cast<int>(frame.lights.size()), kMaxLights);
    std::array<Vec4, kMaxLights> positionRange{};
    std::array<Vec3, kMaxLights> color{};
    std::array<Vec3, kMaxLights> direction{};
    std::array<Vec2, kMaxLights> cone{};
    for (int i = 0; i < count; ++i) {
        const LightData& light = frame.lights[static_cast<std::size_t>(i)];
        positionRange[i] = Vec4(light.position, light.directional ? 0.0f : std::max(light.range, 1e-3f));
        color[i] = light.color;
        direction[i] = glm::normalize(light.direction);
        cone[i] = light.directional ? kPointLightCone : ConeCosines(light.spotAngle);
    }
    glUniform1i(at_.lightCount, count);
    glUniform4fv(at_.lightPositionRange, kMaxLights, glm::value_ptr(positionRange[0]));
    glUniform3fv(at_.lightColor, kMaxLights, glm::value_ptr(color[0]));
    glUniform3fv(at_.lightDirection, kMaxLights, glm::value_ptr(direction[0]));
    glUniform2fv(at_.lightCone, kMaxLights, glm::value_ptr(cone[0]));

    const FogData& fog = frame.fog;
    glUniform1i(at_.fogMode, FogModeIndex(fog.mode));
    glUniform3f(at_.fogColor, fog.color.r, fog.color.g, fog.color.b);
    glUniform3f(at_.fogParams, fog.start, fog.end, fog.density);
}

void ForwardRenderer::Draw(const RenderFrame& frame, int pixelWidth, int pixelHeight) {
    glViewport(0, 0, pixelWidth, pixelHeight);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    program_.Use();
    UploadFrameUniforms(frame);
    for (const DrawItem& item : frame.items) {
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(at_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(at_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(at_.color, item.color.r, item.color.g, item.color.b, item.color.a);
        (item.texture ? item.texture : white_.get())->Bind(0);
        item.mesh->Draw();
    }
    glBindVertexArray(0);
}

}  // namespace engine::gl
