/*
 * Draws a frame's items program by program. Draw sets the GL state, clears, and calls DrawItems
 * once per variant; DrawItems skips items that are out of view or belong to another variant, and
 * uploads the per-frame uniforms only when it meets its first item. That upload also rebuilds
 * packed_, which UploadLights later reads through the indices SelectLights chose, so it has to
 * come first and use the same frame. Uniforms belong to a program, which is why each variant
 * repeats the upload.
 */
#include "engine/render/gl/ForwardRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/LitShaderSource.h"
#include "engine/render/gl/PostPass.h"

namespace engine::gl {
namespace {

// The inner edge of a spot cone, as a fraction of its half angle: light fades out over the outer part.
constexpr float kSpotInnerFraction = 0.8f;
// Cone edges below any cosine: a point light lights every direction.
constexpr Vec2 kPointLightCone{-3.0f, -2.0f};

// Returns the outer cosine, then the inner one. A 60 degree spot has a half angle of 30, so its
// outer cosine is about 0.866 and its inner one, at 24 degrees, about 0.914. The cap at 179 keeps
// the half angle below 90 and both cosines positive; a zero or negative angle means a point light.
Vec2 ConeCosines(float spotAngleDegrees) {
    if (spotAngleDegrees <= 0.0f) return kPointLightCone;
    const float halfAngle = glm::radians(std::min(spotAngleDegrees, 179.0f) * 0.5f);
    return {std::cos(halfAngle), std::cos(halfAngle * kSpotInnerFraction)};
}

// The lit shader's vertex stage projects into three shadow maps.
static_assert(kMaxShadowedLights == 3);

constexpr GLuint kColourUnit = 0;
constexpr GLuint kShadowUnit = 1;
constexpr GLuint kNormalUnit = 2;
constexpr GLuint kMetallicRoughnessUnit = 3;
constexpr GLuint kEmissiveUnit = 4;

// These bytes are the usual encoding of a tangent-space normal pointing straight out of the
// surface, so sampling it leaves the mesh's own normal in effect.
std::unique_ptr<GpuTexture> FlatNormal() {
    const std::uint8_t flat[4] = {128, 128, 255, 255};
    return std::make_unique<GpuTexture>(1, 1, flat);
}

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

int FogModeIndex(FogData::Mode mode) {
    return static_cast<int>(mode);
}

// The shader's texture scale for an item: its matrix's scale along each object axis over the texture's
// world size, or zero for the mesh's own texture coordinates.
Vec3 TextureScale(const DrawItem& item) {
    if (item.textureWorldSize <= 0.0f) return Vec3(0.0f);
    // The lengths of the matrix's first three columns are the scales along the object axes. An
    // object scaled by 4 along x with a texture world size of 2 gets 2 for x.
    const Vec3 scale{glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                     glm::length(Vec3(item.model[2]))};
    return scale / item.textureWorldSize;
}

}  // namespace

ForwardRenderer::ForwardRenderer()
    : variants_{Variant(false, false), Variant(false, true), Variant(true, false), Variant(true, true)},
      white_(GpuTexture::White()),
      flatNormal_(FlatNormal()) {}

// The variant text goes in front of the shared source, skinning in the vertex stage and surface
// maps in the fragment stage. Locations are looked up in the finished program, so program must
// stay declared before at in Variant.
ForwardRenderer::Variant::Variant(bool skinned, bool mapped)
    : program(std::string(skinned ? kSkinnedVariant : "") + kLitVertexShader,
              std::string(mapped ? kSurfaceMapsVariant : "") + kLitFragmentShader),
      at(LocationsOf(program)),
      skinned(skinned),
      mapped(mapped) {}

ForwardRenderer::Locations ForwardRenderer::LocationsOf(const ShaderProgram& program) {
    auto at = [&program](const char* name) { return program.Uniform(name); };
    // The values fill Locations by position. All its members are GLint, so a different order here
    // or in the struct would still compile and send uniforms to the wrong place.
    return {at("uModel"),          at("uNormalMatrix"),   at("uViewProjection"),
            at("uColor"),          at("uTexture"),        at("uAmbient"),
            at("uCameraPosition"), at("uLightCount"),     at("uLightPositionRange"),
            at("uLightColor"),     at("uLightDirection"), at("uLightConeShadow"),
            at("uFogMode"),        at("uFogColor"),       at("uFogParams"),
            at("uShadowMaps"),     at("uShadowMatrix"),   at("uLinearTexture"),
            at("uEncodeForPost"),  at("uJoints"),         at("uTextureScale"),
            at("uNormalMap"),      at("uMetallicRoughnessMap"), at("uEmissiveMap"),
            at("uSurface"),        at("uEmissive")};
}

// Needs the program that owns these locations to be in use, since glUniform calls write to the
// current program.
void ForwardRenderer::UploadFrameUniforms(const RenderFrame& frame, const Locations& at) {
    const Mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(at.ambient, 1, glm::value_ptr(frame.ambient));
    glUniform3fv(at.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform1i(at.texture, kColourUnit);
    glUniform1i(at.shadowMaps, kShadowUnit);
    glUniform1i(at.normalMap, kNormalUnit);
    glUniform1i(at.metallicRoughnessMap, kMetallicRoughnessUnit);
    glUniform1i(at.emissiveMap, kEmissiveUnit);
    glUniform1i(at.linearTexture, frame.linearColour ? 1 : 0);
    glUniform1i(at.encodeForPost, frame.encodedForPost ? 1 : 0);
    std::array<Mat4, kMaxShadowedLights> shadowMatrices{};
    // The frame's shadowCount must not exceed kMaxShadowedLights, the size of this array; the
    // upload below sends the whole array whatever the count.
    for (int i = 0; i < frame.shadowCount; ++i) shadowMatrices[i] = frame.shadows[i].viewProjection;
    glUniformMatrix4fv(at.shadowMatrix, kMaxShadowedLights, GL_FALSE, glm::value_ptr(shadowMatrices[0]));
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, frame.shadowMaps);
    glActiveTexture(GL_TEXTURE0);

    packed_.clear();
    // One entry per frame light, in the same order and without gaps, because selections hold
    // indices into frame.lights.
    for (const LightData& light : frame.lights) {
        const Vec2 cone = light.directional ? kPointLightCone : ConeCosines(light.spotAngle);
        // A range of zero marks a directional light, so other lights are held at 0.001 or more to
        // stay distinct from it.
        packed_.push_back({Vec4(light.position, light.directional ? 0.0f : std::max(light.range, 1e-3f)),
                           light.color, glm::normalize(light.direction),
                           Vec3(cone, static_cast<float>(light.shadowLayer))});
    }

    const FogData& fog = frame.fog;
    glUniform1i(at.fogMode, FogModeIndex(fog.mode));
    glUniform3f(at.fogColor, fog.color.r, fog.color.g, fog.color.b);
    glUniform3f(at.fogParams, fog.start, fog.end, fog.density);
}

ForwardRenderer::LightSelection ForwardRenderer::SelectLights(const RenderFrame& frame,
                                                              const Bounds& bounds) const {
    // Kept sorted by distance; directional lights count as distance -1, so they come first.
    LightSelection selection;
    std::array<float, kMaxLights> distances{};
    const Vec3 lo = bounds.min();
    const Vec3 hi = bounds.max();
    for (std::size_t i = 0; i < frame.lights.size(); ++i) {
        const LightData& light = frame.lights[i];
        float distance = -1.0f;
        if (!light.directional) {
            // Clamping the light's position to the box gives the box's nearest point, or the light
            // itself when it is inside, for a distance of 0. With a box from 0 to 2 on x and a
            // light at x = 5, level with it on the other axes, the distance is 3: a range of 2 is
            // skipped, a range of 4 kept.
            distance = glm::length(glm::clamp(light.position, lo, hi) - light.position);
            if (distance > light.range) continue;
        }
        int slot = selection.count;
        // A full list takes a new light only if it is nearer than the last entry, which it then
        // replaces. Directional lights tie at -1, so once they fill the list further ones are
        // dropped.
        if (slot == kMaxLights) {
            if (distance >= distances[kMaxLights - 1]) continue;
            slot = kMaxLights - 1;
        } else {
            ++selection.count;
        }
        // Insertion step: farther entries move back one slot until the new light fits. Adding 4 to
        // -1, 2, 6 moves the 6 and gives -1, 2, 4, 6. Equal distances keep the frame's order.
        for (; slot > 0 && distances[slot - 1] > distance; --slot) {
            distances[slot] = distances[slot - 1];
            selection.lights[slot] = selection.lights[slot - 1];
        }
        distances[slot] = distance;
        selection.lights[slot] = static_cast<int>(i);
    }
    return selection;
}

// Gathers the chosen lights into one array per uniform, as glUniform arrays need contiguous
// values, and sends only the first count entries.
void ForwardRenderer::UploadLights(const LightSelection& selection, const Locations& at) const {
    std::array<Vec4, kMaxLights> positionRange{};
    std::array<Vec3, kMaxLights> color{};
    std::array<Vec3, kMaxLights> direction{};
    std::array<Vec3, kMaxLights> coneShadow{};
    for (int i = 0; i < selection.count; ++i) {
        const PackedLight& light = packed_[static_cast<std::size_t>(selection.lights[i])];
        positionRange[i] = light.positionRange;
        color[i] = light.color;
        direction[i] = light.direction;
        coneShadow[i] = light.coneShadow;
    }
    glUniform1i(at.lightCount, selection.count);
    glUniform4fv(at.lightPositionRange, selection.count, glm::value_ptr(positionRange[0]));
    glUniform3fv(at.lightColor, selection.count, glm::value_ptr(color[0]));
    glUniform3fv(at.lightDirection, selection.count, glm::value_ptr(direction[0]));
    glUniform3fv(at.lightConeShadow, selection.count, glm::value_ptr(coneShadow[0]));
}

void ForwardRenderer::Draw(const RenderFrame& frame, int pixelWidth, int pixelHeight) {
    glViewport(0, 0, pixelWidth, pixelHeight);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask, so depth writes must be on before the clear below or the old
    // depths would remain.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    // When the frame is encoded for the post pass, the background needs the same encoding as the
    // shaded surfaces, since the clear bypasses the shader.
    const Vec3 clear =
        frame.encodedForPost ? PostPass::EncodeSource(Rgb(frame.clearColor)) : Rgb(frame.clearColor);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The frame's nearest-first order therefore holds only within a variant; the depth test keeps
    // the picture right between them.
    for (const Variant& variant : variants_) DrawItems(frame, variant);
    // The passes after this one draw flat quads of either winding.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void ForwardRenderer::SetFaces(const DrawItem& item) {
    // Meshes wind their front faces counter-clockwise in the world's left-handed axes, which the
    // projection shows clockwise; a mirroring transform turns them the other way.
    const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
    (item.doubleSided ? glDisable : glEnable)(GL_CULL_FACE);
    // A scale of (-1, 1, 1) has determinant -1 and flips every triangle's winding, so the front
    // face flips with it.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

// An item may carry only some of the maps. Each missing one gets a fallback, because otherwise the
// texture an earlier item bound to that unit would still be sampled.
void ForwardRenderer::BindSurfaceMaps(const DrawItem& item, const Locations& at) const {
    const SurfaceMaps& maps = item.maps;
    (maps.normal ? maps.normal : flatNormal_.get())->Bind(kNormalUnit);
    (maps.metallicRoughness ? maps.metallicRoughness : white_.get())->Bind(kMetallicRoughnessUnit);
    (maps.emissive ? maps.emissive : white_.get())->Bind(kEmissiveUnit);
    glUniform3f(at.surface, maps.normalScale, maps.metallic, maps.roughness);
    glUniform3fv(at.emissive, 1, glm::value_ptr(maps.emission));
}

void ForwardRenderer::DrawItems(const RenderFrame& frame, const Variant& variant) {
    const Locations& at = variant.at;
    bool begun = false;  // a variant no item needs is not even bound
    LightSelection uploaded;
    uploaded.count = -1;  // nothing uploaded yet: the first selection always differs
    for (const DrawItem& item : frame.items) {
        // A negative firstJoint means the item is not skinned. The two flags match exactly one of
        // the four variants, so an item in view is drawn once.
        if (!item.inView || (item.firstJoint >= 0) != variant.skinned || item.mapped != variant.mapped) continue;
        if (!begun) {
            variant.program.Use();
            UploadFrameUniforms(frame, at);
            begun = true;
        }
        if (variant.skinned) joints_.Upload(frame, item, at.joints);
        if (variant.mapped) BindSurfaceMaps(item, at);
        const LightSelection selection = SelectLights(frame, item.bounds);
        // The program keeps its uniforms between draws, so consecutive items with the same lights
        // skip the upload.
        if (!(selection == uploaded)) UploadLights(selection, at);
        uploaded = selection;
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling: a
        // scale of (2, 1, 1) scales normals by (0.5, 1, 1). It needs a model matrix with no zero
        // scale.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(at.color, item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform3fv(at.textureScale, 1, glm::value_ptr(TextureScale(item)));
        (item.texture ? item.texture : white_.get())->Bind(kColourUnit);
        SetFaces(item);
        item.mesh->Draw();
    }
}

}  // namespace engine::gl
