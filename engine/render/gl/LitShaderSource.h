#pragma once
// The scene shader: per-pixel lighting from ambient, directional, point and spot lights with their shadow
// maps, material colour times texture, and distance fog. Written in the GLSL shared by 330 core and
// 300 es.

namespace engine::gl {

inline constexpr int kMaxLights = 8;

// Put before the vertex stage, this makes its skinning variant: each vertex is placed by up to four
// joints' matrices (mesh space to world space, sent as the three rows of their affine part so that 64 of
// them fit GLES 3.0's 256 uniform vectors) mixed by its weights, instead of by uModel.
inline constexpr const char* kSkinnedVariant = "#define SKINNED\n";

inline constexpr const char* kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef SKINNED
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat3x4 uJoints[64];
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix[3];
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
// Where the vertex falls in each shadow map's view: the maps' projections are linear in the world
// position, so they are made here once a vertex rather than once a pixel.
out vec4 vShadow0;
out vec4 vShadow1;
out vec4 vShadow2;
void main() {
#ifdef SKINNED
    mat3x4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                  aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    vec4 world = vec4(vec4(aPosition, 1.0) * skin, 1.0);
    vNormal = vec4(aNormal, 0.0) * skin;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
#endif
    vWorldPosition = world.xyz;
    vShadow0 = uShadowMatrix[0] * world;
    vShadow1 = uShadowMatrix[1] * world;
    vShadow2 = uShadowMatrix[2] * world;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Each light: position and range (w = 0 marks a directional light), colour times intensity, the
// direction it shines in, the cosines of the spot cone's outer and inner edges (a point light's cone edges
// lie below -1, so every direction is inside) and the layer of its shadow map (-1 for none). A shadow is
// one compare of the map with hardware filtering: the four nearest texels are compared and blended, so
// edges are soft over a texel. Surfaces outside a map's view are unshadowed.
// The colour is either shown as it is or, for the post pass, written as sqrt(colour / 4): light up to four
// times white survives for the tone mapping, with fine steps in the dark.
inline constexpr const char* kLitFragmentShader = R"(
const int kMaxLights = 8;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow0;
in vec4 vShadow1;
in vec4 vShadow2;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform highp sampler2DArrayShadow uShadowMaps;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uLightCount;
uniform vec4 uLightPositionRange[kMaxLights];
uniform vec3 uLightColor[kMaxLights];
uniform vec3 uLightDirection[kMaxLights];
uniform vec3 uLightConeShadow[kMaxLights];  // cone outer, cone inner, shadow layer
uniform int uFogMode;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // start, end, density
uniform bool uLinearTexture;   // decode the texture from the display's gamma of 2
uniform bool uEncodeForPost;
out vec4 fragColor;

float FogFactor(float distance) {
    if (uFogMode == 1) return clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.z * distance);
    if (uFogMode == 3) { float d = uFogParams.z * distance; return exp(-d * d); }
    return 1.0;
}

float Lit(float layer) {
    vec4 clip = layer < 0.5 ? vShadow0 : (layer < 1.5 ? vShadow1 : vShadow2);
    vec3 coord = clip.xyz / clip.w * 0.5 + 0.5;
    if (clip.w <= 0.0 || coord != clamp(coord, 0.0, 1.0)) return 1.0;
    return texture(uShadowMaps, vec4(coord.xy, layer, coord.z));
}

void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uLinearTexture) texel.rgb *= texel.rgb;
    vec4 albedo = uColor * texel;
    vec3 normal = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < kMaxLights; ++i) {
        if (i >= uLightCount) break;
        vec3 toLight;
        float attenuation = 1.0;
        if (uLightPositionRange[i].w == 0.0) {
            toLight = -uLightDirection[i];
        } else {
            vec3 offset = uLightPositionRange[i].xyz - vWorldPosition;
            float distance = length(offset);
            toLight = offset / max(distance, 1e-4);
            float ratio = distance / uLightPositionRange[i].w;
            float reach = clamp(1.0 - ratio * ratio, 0.0, 1.0);
            attenuation = reach * reach;
            float cosine = dot(-toLight, uLightDirection[i]);
            attenuation *= smoothstep(uLightConeShadow[i].x, uLightConeShadow[i].y, cosine);
        }
        float facing = max(dot(normal, toLight), 0.0);
        if (uLightConeShadow[i].z >= 0.0 && attenuation * facing > 0.0) attenuation *= Lit(uLightConeShadow[i].z);
        light += uLightColor[i] * (attenuation * facing);
    }
    vec3 lit = albedo.rgb * light;
    float fog = FogFactor(length(uCameraPosition - vWorldPosition));
    vec3 color = mix(uFogColor, lit, fog);
    fragColor = vec4(uEncodeForPost ? sqrt(max(color, 0.0) * 0.25) : color, albedo.a);
}
)";

}  // namespace engine::gl
