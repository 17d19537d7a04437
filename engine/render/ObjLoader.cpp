/*
 * Turns Wavefront OBJ text into one indexed triangle mesh and keeps it in a static map for later
 * calls. On a miss, LoadObjModel reads the whole file and passes its text to ReadObj, which fills
 * an ObjReader line by line: v, vt and vn lines append to its lists, and f lines turn corners into
 * vertices and triangles. A face is resolved as it is read, so the entries it names must stand
 * earlier in the file. Missing normals and the bounds wait until the last line, because they need
 * all the triangles.
 */
#include "engine/render/ObjLoader.h"

#include "engine/base/FileRead.h"

#include <charconv>
#include <map>
#include <sstream>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// One corner of a face: indices into the position, texture coordinate and normal lists (-1 for none).
using Corner = std::tuple<int, int, int>;

struct ObjReader {
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<Vec3> normals;
    std::map<Corner, std::uint32_t> vertexOf;  // corners shared by faces become one vertex
    Mesh mesh;

    // Index `text` (1-based, or negative from the end) into a list of `count` entries; -1 when absent.
    static bool ReadIndex(std::string_view text, std::size_t count, int& out) {
        // An empty part succeeds as "absent"; ReadCorner itself insists that the position is not
        // empty.
        if (text.empty()) {
            out = -1;
            return true;
        }
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text, so "3x" fails; 0 fails because OBJ counts from 1.
        if (error != std::errc() || end != text.data() + text.size() || value == 0) return false;
        // With 8 entries, "3" gives 2 and "-1" gives 7, while "-9" gives -1 and is refused below.
        // The cast keeps the sum signed.
        const long long index = value > 0 ? value - 1 : static_cast<long long>(count) + value;
        if (index < 0 || index >= static_cast<long long>(count)) return false;
        out = static_cast<int>(index);
        return true;
    }

    // "v", "v/vt", "v//vn" or "v/vt/vn".
    bool ReadCorner(std::string_view text, Corner& corner) const {
        std::string_view parts[3];
        int part = 0;
        // "3//5" splits into "3", "" and "5"; a lone "3" leaves the last two parts empty.
        for (std::size_t start = 0;; ++part) {
            const std::size_t slash = text.find('/', start);
            // A third slash leads to a fourth part, refused here before the write would run past
            // the array.
            if (part == 3) return false;
            parts[part] =
                text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        auto& [p, t, n] = corner;
        return !parts[0].empty() && ReadIndex(parts[0], positions.size(), p) &&
               ReadIndex(parts[1], uvs.size(), t) && ReadIndex(parts[2], normals.size(), n);
    }

    // Makes one vertex per distinct triple, so a cube with 8 positions and a normal per side gets
    // 24. The three mesh lists grow together and share one index. The position index is used
    // unchecked: ReadCorner has already put it in range.
    std::uint32_t VertexOf(const Corner& corner) {
        if (auto found = vertexOf.find(corner); found != vertexOf.end()) return found->second;
        const auto& [p, t, n] = corner;
        mesh.positions.push_back(positions[static_cast<std::size_t>(p)]);
        mesh.uvs.push_back(t >= 0 ? uvs[static_cast<std::size_t>(t)] : Vec2(0.0f));
        // A zero normal is the mark FillMissingNormals looks for.
        mesh.normals.push_back(n >= 0 ? normals[static_cast<std::size_t>(n)] : Vec3(0.0f));
        const auto index = static_cast<std::uint32_t>(mesh.positions.size() - 1);
        vertexOf.emplace(corner, index);
        return index;
    }

    // Gives corners without a normal the normal of the faces they belong to.
    void FillMissingNormals() {
        std::vector<bool> missing(mesh.normals.size());
        // Noted before any adding, since the sums below make these normals non-zero.
        for (std::size_t i = 0; i < missing.size(); ++i) missing[i] = mesh.normals[i] == Vec3(0.0f);
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            // Left unnormalized: its length is twice the triangle's area, so larger faces weigh
            // more in a shared vertex's normal.
            const Vec3 face =
                glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
            for (std::uint32_t v : {a, b, c}) {
                if (missing[v]) mesh.normals[v] += face;
            }
        }
        for (std::size_t i = 0; i < missing.size(); ++i) {
            const float length = glm::length(mesh.normals[i]);
            // The sum stays zero when the faces have no area or cancel out; dividing then would
            // give NaN.
            if (missing[i] && length > 0.0f) mesh.normals[i] /= length;
        }
    }
};

// Reads just the first `count` numbers, so a fourth value on a "v" line is ignored.
bool ReadFloats(std::istringstream& line, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (!(line >> out[i])) return false;
    }
    return true;
}

// Returns an empty string on success; `out` is assigned only then.
std::string ReadObj(std::istream& stream, Mesh& out) {
    ObjReader reader;
    std::string text;
    for (int lineNumber = 1; std::getline(stream, text); ++lineNumber) {
        std::istringstream line(text);
        std::string keyword;
        // Skipped lines still advance lineNumber, so problems name the line as an editor counts
        // it.
        if (!(line >> keyword) || keyword[0] == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        float values[3] = {};
        if (keyword == "v") {
            if (!ReadFloats(line, values, 3)) return where + "a position needs three numbers";
            reader.positions.emplace_back(values[0], values[1], values[2]);
        } else if (keyword == "vt") {
            if (!ReadFloats(line, values, 2)) return where + "a texture coordinate needs two numbers";
            reader.uvs.emplace_back(values[0], values[1]);
        } else if (keyword == "vn") {
            if (!ReadFloats(line, values, 3)) return where + "a normal needs three numbers";
            const Vec3 normal(values[0], values[1], values[2]);
            // Normalizing a zero vector would divide by zero; kept as zero, it is later filled in
            // from the faces.
            reader.normals.push_back(glm::length(normal) > 0.0f ? glm::normalize(normal) : normal);
        } else if (keyword == "f") {
            std::vector<std::uint32_t> face;
            for (std::string cornerText; line >> cornerText;) {
                Corner corner;
                if (!reader.ReadCorner(cornerText, corner))
                    return where + "bad face corner \"" + cornerText + "\"";
                face.push_back(reader.VertexOf(corner));
            }
            if (face.size() < 3) return where + "a face needs at least three corners";
            // Fans from the first corner: corners 0 1 2 3 give (0, 1, 2) and (0, 2, 3). This suits
            // convex polygons.
            for (std::size_t i = 1; i + 1 < face.size(); ++i) {
                reader.mesh.indices.insert(reader.mesh.indices.end(), {face[0], face[i], face[i + 1]});
            }
        }
        // Other directives (o, g, s, usemtl, mtllib, l) do not change the triangles.
    }
    if (reader.mesh.indices.empty()) return "no faces";
    reader.FillMissingNormals();
    reader.mesh.RecalculateBounds();
    out = std::move(reader.mesh);
    return "";
}

std::map<std::string, std::shared_ptr<const Mesh>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Mesh>> models;
    return models;
}

}  // namespace

std::shared_ptr<const Mesh> LoadObjModel(const std::filesystem::path& file, std::string& problem) {
    // "a/../b.obj" and "b.obj" share an entry, but a relative and an absolute spelling of one file
    // do not.
    const std::string key = file.lexically_normal().string();
    if (auto cached = Cache().find(key); cached != Cache().end()) return cached->second;
    const Result<std::string> text = ReadWholeFile(file, "model file", kMaxAssetFileBytes);
    if (!text) {
        problem = file.string() + ": " + text.problem();
        return nullptr;
    }
    std::istringstream stream(*text);
    Mesh mesh;
    if (std::string error = ReadObj(stream, mesh); !error.empty()) {
        problem = file.string() + ": " + error;
        return nullptr;
    }
    auto model = std::make_shared<const Mesh>(std::move(mesh));
    // Reached only on success, so a file that failed is read again at the next call.
    Cache().emplace(key, model);
    return model;
}

}  // namespace engine
