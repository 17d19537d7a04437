#pragma once
// The scene shader: per-pixel lighting from ambient, directional, point and spot lights with their shadow
// maps, material colour times texture, and distance fog. Written in the GLSL shared by 330 core and
// 300 es. A vertex-stage variant skins; a fragment-stage variant adds a material's surface maps.

namespace engine::gl {

inline constexpr int kMaxLights = 8;

// Put before a vertex stage, this makes its skinning variant: each vertex is placed by up to four
// joints' matrices (mesh space to world space, sent as the three rows of their affine part so that 64 of
// them fit GLES 3.0's 256 uniform vectors) mixed by its weights, instead of by uModel. The lit and the
// shadow passes share it.
inline constexpr const char* kSkinnedVariant = R"(#define SKINNED
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat3x4 uJoints[64];
mat3x4 Skin() {
    return aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
           aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
}
)";

// Put before the fragment stage, this makes its surface-map variant, drawn only for materials that have
// maps: a normal map bends the normal in a frame found from the screen-space change of position and
// texture coordinates (the meshes carry no tangents), a metallic-roughness map drives a Blinn-Phong
// highlight (sharper the smoother, tinted by the albedo on metal), and emission is added after lighting.
inline constexpr const char* kSurfaceMapsVariant = "#define SURFACE_MAPS\n";

inline constexpr const char* kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix[3];
// The object's scale along its axes over the texture's world size: above 0, each face takes its texture
// coordinates from the two object axes across its normal's largest component, in world metres.
uniform vec3 uTextureScale;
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
    mat3x4 skin = Skin();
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
    if (uTextureScale.x > 0.0) {
        vec3 across = aPosition * uTextureScale;
        vec3 facing = abs(aNormal);
        vUv = facing.x >= facing.y && facing.x >= facing.z ? across.zy
            : facing.y >= facing.z                          ? across.xz
                                                            : across.xy;
    } else {
        vUv = aUv;
    }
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
#ifdef SURFACE_MAPS
uniform sampler2D uNormalMap;
uniform sampler2D uMetallicRoughnessMap;
uniform sampler2D uEmissiveMap;
uniform vec3 uSurface;    // normal scale, metallic, roughness
uniform vec3 uEmissive;
#endif
out vec4 fragColor;

float FogFactor(float distance) {
    if (uFogMode == 1) return clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.z * distance);
    if (uFogMode == 3) { float d = uFogParams.z * distance; return exp(-d * d); }
    return 1.0;
}

#ifdef SURFACE_MAPS
// The interpolated normal bent by the normal map. The frame's axes are the surface gradients of u and v,
// turned to point along increasing u and v whichever way the screen mirrors the surface.
vec3 MappedNormal(vec3 normal) {
    vec3 dpx = dFdx(vWorldPosition);
    vec3 dpy = dFdy(vWorldPosition);
    vec2 duvx = dFdx(vUv);
    vec2 duvy = dFdy(vUv);
    vec3 acrossY = cross(dpy, normal);
    vec3 acrossX = cross(normal, dpx);
    vec3 tangent = acrossY * duvx.x + acrossX * duvy.x;
    vec3 bitangent = acrossY * duvx.y + acrossX * duvy.y;
    float extent = max(dot(tangent, tangent), dot(bitangent, bitangent));
    if (extent <= 0.0) return normal;
    float scale = inversesqrt(extent) * sign(dot(normal, cross(dpx, dpy)));
    vec3 texel = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
    texel.xy *= uSurface.x;
    return normalize(tangent * (texel.x * scale) + bitangent * (texel.y * scale) + normal * texel.z);
}
#endif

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
#ifdef SURFACE_MAPS
    normal = MappedNormal(normal);
    vec2 metalRough = texture(uMetallicRoughnessMap, vUv).bg * uSurface.yz;
    float roughness = clamp(metalRough.y, 0.05, 1.0);
    float alpha = roughness * roughness;
    float exponent = 2.0 / (alpha * alpha) - 2.0;
    float normalisation = (exponent + 8.0) * 0.125;  // keeps the highlight's energy as it narrows
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    vec3 highlight = vec3(0.0);
#endif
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
#ifdef SURFACE_MAPS
        // Kept above zero: pow(0, 0), which the roughest surface would ask for, is undefined.
        float halfway = max(dot(normal, normalize(toLight + toEye)), 1e-4);
        highlight += uLightColor[i] * (attenuation * facing * normalisation * pow(halfway, exponent));
#endif
    }
    vec3 lit = albedo.rgb * light;
#ifdef SURFACE_MAPS
    // Metal reflects in its own colour and scatters none; other surfaces reflect a little, uncoloured.
    vec3 reflectance = mix(vec3(0.04), albedo.rgb, metalRough.x);
    lit = albedo.rgb * (1.0 - metalRough.x) * light + reflectance * (highlight + uAmbient);
    vec4 glow = texture(uEmissiveMap, vUv);
    if (uLinearTexture) glow.rgb *= glow.rgb;
    lit += uEmissive * glow.rgb;
#endif
    float fog = FogFactor(length(uCameraPosition - vWorldPosition));
    vec3 color = mix(uFogColor, lit, fog);
    fragColor = vec4(uEncodeForPost ? sqrt(max(color, 0.0) * 0.25) : color, albedo.a);
}
)";

}  // namespace engine::gl
