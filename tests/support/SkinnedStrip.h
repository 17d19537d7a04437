#pragma once
// glTF files written by the tests themselves: a small builder that packs accessors into one buffer
// (embedded as a data URI, or beside the file), and the skinned strip most animation tests use.
//
// The strip: "Armature" holds the bones "Root" (at the origin) and its child "Tip" (1 up), and the mesh
// node "Strip": a 0.2 wide, 2 high strip along +y, facing -z, whose bottom row follows Root, middle row both bones
// half each and top row Tip. Clips: "bend" turns Tip 90 degrees about z over 1 s (LINEAR) and steps Root
// to z = 1 at 0.5 s (STEP); "rest" holds Tip unturned; "slide" moves Root 20 along +x over 1 s.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

class GltfBuilder {
public:
    GltfBuilder() {
        json["asset"] = {{"version", "2.0"}};
        json["bufferViews"] = nlohmann::json::array();
        json["accessors"] = nlohmann::json::array();
    }

    // An accessor over `values` (floats, or bytes / shorts stored as given).
    template <class T>
    int Accessor(const std::vector<T>& values, const char* type, int componentsPerElement) {
        const int componentType = std::is_same_v<T, float>           ? 5126
                                  : std::is_same_v<T, std::uint8_t>  ? 5121
                                  : std::is_same_v<T, std::uint16_t> ? 5123
                                                                     : 5125;
        while (bin.size() % 4) bin.push_back('\0');
        const std::size_t offset = bin.size();
        bin.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
        json["accessors"].push_back({{"bufferView", json["bufferViews"].size() - 1},
                                     {"componentType", componentType},
                                     {"count", values.size() / static_cast<std::size_t>(componentsPerElement)},
                                     {"type", type}});
        return static_cast<int>(json["accessors"].size() - 1);
    }

    // The file's text with the buffer embedded.
    std::string Text() const {
        nlohmann::json copy = json;
        copy["buffers"] = {{{"byteLength", bin.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bin)}}};
        return copy.dump();
    }

    // Writes the file, with the buffer as a side file `binName` beside it when given.
    void Write(const std::filesystem::path& file, const std::string& binName = "") const {
        std::filesystem::create_directories(file.parent_path());
        if (binName.empty()) {
            std::ofstream(file, std::ios::binary) << Text();
            return;
        }
        nlohmann::json copy = json;
        copy["buffers"] = {{{"byteLength", bin.size()}, {"uri", binName}}};
        std::ofstream(file, std::ios::binary) << copy.dump();
        std::ofstream(file.parent_path() / binName, std::ios::binary) << bin;
    }

    nlohmann::json json;
    std::string bin;

private:
    static std::string Base64(const std::string& bytes) {
        static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            std::uint32_t chunk = static_cast<std::uint8_t>(bytes[i]) << 16;
            if (i + 1 < bytes.size()) chunk |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
            if (i + 2 < bytes.size()) chunk |= static_cast<std::uint8_t>(bytes[i + 2]);
            out += digits[(chunk >> 18) & 63];
            out += digits[(chunk >> 12) & 63];
            out += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
            out += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
        }
        return out;
    }
};

inline GltfBuilder SkinnedStrip() {
    GltfBuilder gltf;
    const int positions = gltf.Accessor<float>(
        {-0.1f, 0, 0, 0.1f, 0, 0, -0.1f, 1, 0, 0.1f, 1, 0, -0.1f, 2, 0, 0.1f, 2, 0}, "VEC3", 3);
    const int joints = gltf.Accessor<std::uint8_t>({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
                                                   "VEC4", 4);
    const int weights = gltf.Accessor<float>({1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
                                             "VEC4", 4);
    const int indices = gltf.Accessor<std::uint16_t>({0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}, "SCALAR", 1);
    const int inverseBind = gltf.Accessor<float>(
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,    // Root at the origin
         1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1},  // Tip 1 up
        "MAT4", 16);
    const float s = 0.70710678f;
    const int bendTimes = gltf.Accessor<float>({0, 1}, "SCALAR", 1);
    const int bendTurn = gltf.Accessor<float>({0, 0, 0, 1, 0, 0, s, s}, "VEC4", 4);
    const int stepTimes = gltf.Accessor<float>({0, 0.5f}, "SCALAR", 1);
    const int stepMove = gltf.Accessor<float>({0, 0, 0, 0, 0, 1}, "VEC3", 3);
    const int restTimes = gltf.Accessor<float>({0}, "SCALAR", 1);
    const int restTurn = gltf.Accessor<float>({0, 0, 0, 1}, "VEC4", 4);
    const int slideMove = gltf.Accessor<float>({0, 0, 0, 20, 0, 0}, "VEC3", 3);

    auto& json = gltf.json;
    json["scene"] = 0;
    json["scenes"] = {{{"nodes", {0}}}};
    json["nodes"] = {
        {{"name", "Armature"}, {"children", {1, 3}}},
        {{"name", "Root"}, {"children", {2}}},
        {{"name", "Tip"}, {"translation", {0, 1, 0}}},
        {{"name", "Strip"}, {"mesh", 0}, {"skin", 0}},
    };
    json["meshes"] = {{{"primitives",
                        {{{"attributes", {{"POSITION", positions}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}},
                          {"indices", indices}}}}}};
    json["skins"] = {{{"joints", {1, 2}}, {"inverseBindMatrices", inverseBind}}};
    auto sampler = [](int input, int output, const char* interpolation) {
        return nlohmann::json{{"input", input}, {"output", output}, {"interpolation", interpolation}};
    };
    auto channel = [](int samplerIndex, int node, const char* path) {
        return nlohmann::json{{"sampler", samplerIndex}, {"target", {{"node", node}, {"path", path}}}};
    };
    json["animations"] = {
        {{"name", "bend"},
         {"samplers", {sampler(bendTimes, bendTurn, "LINEAR"), sampler(stepTimes, stepMove, "STEP")}},
         {"channels", {channel(0, 2, "rotation"), channel(1, 1, "translation")}}},
        {{"name", "rest"}, {"samplers", {sampler(restTimes, restTurn, "LINEAR")}}, {"channels", {channel(0, 2, "rotation")}}},
        {{"name", "slide"}, {"samplers", {sampler(bendTimes, slideMove, "LINEAR")}}, {"channels", {channel(0, 1, "translation")}}},
    };
    return gltf;
}

}  // namespace testing_support
