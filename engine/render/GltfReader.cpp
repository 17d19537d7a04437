// glTF 2.0 into a Model: tinygltf parses the file; everything read from its buffers is checked here
// (indices in range, accessors inside their buffers) because tinygltf leaves that to its caller.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/base/FileRead.h"
#include "engine/registry/JsonFile.h"
#include "engine/render/DecodedImages.h"
#include "engine/render/ModelFile.h"
#include "engine/render/TinyGltf.h"

namespace engine {
namespace {

namespace tg = tinygltf;

// Far beyond any model the game ships; refuses counts that would make us allocate without bound.
constexpr std::size_t kMaxElements = std::size_t{1} << 24;

// Cuts a parser message down to one line for a Problem: "bad file\r\nmore" becomes "bad file".
// Without a newline, find returns npos and substr keeps the whole text. An empty message falls
// back to a fixed phrase, so the caller has something to show.
std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line.empty() ? "not a glTF file" : line;
}

// Side files (buffers, images) stay inside `folder` (the content folder, or the model's own).
struct SideFiles {
    std::filesystem::path folder;

    // Tests the path twice. The first test works on the text alone: with folder "content",
    // "content/a/../b.bin" normalises to "content/b.bin" and passes, while "content/../x" has the
    // relative path "../x" and is refused. The second resolves symbolic links on both sides, so a
    // link within the folder that points elsewhere is refused too. An empty relative path means
    // that the two paths cannot be related or that no relation was found, and is refused as well.
    std::optional<std::filesystem::path> Inside(const std::string& file) const {
        const std::filesystem::path path = std::filesystem::path(file).lexically_normal();
        const std::filesystem::path relative = path.lexically_relative(folder.lexically_normal());
        if (relative.empty() || *relative.begin() == "..") return std::nullopt;
        std::error_code error;
        const auto real = std::filesystem::weakly_canonical(path, error);
        const auto realFolder = std::filesystem::weakly_canonical(folder, error);
        if (error) return std::nullopt;
        const auto realRelative = real.lexically_relative(realFolder);
        if (realRelative.empty() || *realRelative.begin() == "..") return std::nullopt;
        // The normalised path is returned, not the resolved one, so messages built from it show
        // the name the model used.
        return path;
    }
};

// A path that leads out counts as there, so that reading it says why it is refused.
bool SideFileExists(const std::string& file, void* user) {
    const auto path = static_cast<const SideFiles*>(user)->Inside(file);
    std::error_code error;
    // The error_code overload does not throw; a file whose status cannot be read simply counts as
    // missing.
    return !path || std::filesystem::is_regular_file(*path, error);
}

// The parser asks for path expansion through this callback. Returning the text unchanged means
// that "~" or environment variables in a file name are taken literally.
std::string KeepPath(const std::string& file, void*) {
    return file;
}

bool ReadSideFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    // Inside is asked again here because SideFileExists answers true for a path that leads out.
    // This is the call that has an error string to fill, so the refusal is worded here.
    const auto path = static_cast<const SideFiles*>(user)->Inside(file);
    if (!path) {
        *err = "side file \"" + file + "\" lies outside the content folder";
        return false;
    }
    const Result<std::string> bytes = ReadWholeFile(*path, "side file", kMaxAssetFileBytes);
    if (!bytes) {
        *err = path->filename().string() + ": " + bytes.problem();
        return false;
    }
    // The parser wants unsigned bytes, while ReadWholeFile gives a string, hence the copy.
    out->assign(bytes->begin(), bytes->end());
    return true;
}

// The parser's set of file callbacks includes a writer. Reading a model has no use for one, so
// this one fails and leaves a reason.
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    *err = "models are never written";
    return false;
}

// Whether `size` bytes from `bytes` stay inside the buffer they start in. The parser hands an image
// stored in a buffer view over without checking the view's length against its buffer.
bool InsideItsBuffer(const tg::Model& gltf, const unsigned char* bytes, int size) {
    // Finds the buffer that holds the start pointer, then compares the size with the bytes left,
    // without forming a pointer past the end. In a 100-byte buffer, an image starting at byte 90
    // may have size 10 but not 11. The range is half open, so a pointer equal to `end` does not
    // belong to this buffer.
    for (const tg::Buffer& buffer : gltf.buffers) {
        const unsigned char* begin = buffer.data.data();
        const unsigned char* end = begin + buffer.data.size();
        if (bytes >= begin && bytes < end)
            return size >= 0 && static_cast<std::size_t>(size) <= static_cast<std::size_t>(end - bytes);
    }
    return true;  // a side file or a data URI: the parser's own copy of exactly those bytes
}

// What the image callback fills in: the file being read, and its images decoded (shared with other
// models that carry the same picture), by image index.
struct ImageDecoding {
    const tg::Model* gltf = nullptr;
    std::vector<std::shared_ptr<const ModelImage>> images;
};

// Decodes an image to 8-bit RGBA, whatever it was stored as, into the decoding's images.
bool DecodeImage(tg::Image*, const int index, std::string* err, std::string*, int, int, const unsigned char* bytes,
                 int size, void* user) {
    // The parser hands back the pointer that ParseGltf registered with SetImageLoader. The
    // parser's own Image is left unfilled: the pixels go into the decoding's list, from which
    // GltfReader takes them. Returning false makes the whole parse fail with the text in `err`.
    ImageDecoding& decoding = *static_cast<ImageDecoding*>(user);
    if (!InsideItsBuffer(*decoding.gltf, bytes, size)) {
        *err = "image " + std::to_string(index) + " reaches past the end of its buffer";
        return false;
    }
    Result<std::shared_ptr<const ModelImage>> image = DecodeSharedImage(bytes, static_cast<std::size_t>(size));
    if (!image) {
        *err = "image " + std::to_string(index) + " " + image.problem();
        return false;
    }
    const auto at = static_cast<std::size_t>(index);
    // Grows on demand, because the number of images is not known here. An image for which this
    // callback does not run leaves a null slot or a list that is too short, and ReadMaterials
    // treats both as an unreadable image.
    if (decoding.images.size() <= at) decoding.images.resize(at + 1);
    decoding.images[at] = std::move(*image);
    return true;
}

// Types outside this list, such as 2x2 and 3x3 matrices, give 0. No caller of ReadAccessor asks
// for 0 components, so reading such an accessor ends in "wrong element type", while
// CheckReferences skips its extent check.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT4: return 16;
        default: return 0;
    }
}

// The result 0 marks a component type that cannot be read. ReadAccessor and ApplySparse test for
// it before they call ReadComponent, whose default branch would otherwise read four bytes of an
// unknown type.
int ComponentBytes(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// One component as a float: normalised integers scaled into [0, 1] or [-1, 1], other integers as they are.
float ReadComponent(const unsigned char* at, int componentType, bool normalized) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float value;
            // Copied rather than read through a cast pointer, because the address may not be
            // aligned for the type. The integer cases below do the same.
            std::memcpy(&value, at, 4);
            return value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? at[0] / 255.0f : at[0];
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto value = static_cast<signed char>(at[0]);
            // Signed types have one more negative value than positive: -128 / 127 is about -1.008,
            // which the max brings back to -1.
            return normalized ? std::max(value / 127.0f, -1.0f) : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value;
            std::memcpy(&value, at, 2);
            return normalized ? value / 65535.0f : value;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t value;
            std::memcpy(&value, at, 2);
            return normalized ? std::max(value / 32767.0f, -1.0f) : value;
        }
        // Unsigned 32-bit integers, the one type left once unknown ones are refused; `normalized`
        // has no effect on them. A float holds whole numbers exactly up to 2^24 = 16777216. Larger
        // ones may round, but not to below 2^24, so a range check against a count of at most
        // kMaxElements still refuses them.
        default: {
            std::uint32_t value;
            std::memcpy(&value, at, 4);
            return static_cast<float>(value);
        }
    }
}

// Reads glTF data with every reference and range checked; each method returns a problem, "" when fine.
class GltfReader {
public:
    // `absentLengths`: the declared lengths of buffers whose data the file leaves out; `images`: the
    // images decoded while parsing, by index.
    GltfReader(const tg::Model& gltf, const std::map<std::size_t, std::size_t>& absentLengths,
               const std::vector<std::shared_ptr<const ModelImage>>& images)
        : gltf_(gltf), absentLengths_(absentLengths), images_(images) {}

    // The order matters. CheckReferences comes first because later steps index some lists without
    // testing again. ReadNodes fills nodeOf_ and sourceOf_, which meshes, skins and clips use to
    // translate node numbers. ReadMaterials must precede ReadMesh, which checks material numbers
    // against its result, and SetBounds needs all parts. The first problem ends the read and
    // leaves `out` partly filled.
    std::string Read(Model& out) {
        if (std::string problem = CheckReferences(); !problem.empty()) return problem;
        if (std::string problem = ReadNodes(out); !problem.empty()) return problem;
        if (std::string problem = ReadMaterials(out); !problem.empty()) return problem;
        // Walks our nodes, not the file's, so a mesh that only nodes outside the chosen scene use
        // is not turned into parts. A mesh placed by two nodes is read twice and gives each node
        // parts of its own.
        for (std::size_t i = 0; i < out.nodes.size(); ++i) {
            const tg::Node& node = gltf_.nodes[static_cast<std::size_t>(sourceOf_[i])];
            if (node.mesh < 0) continue;
            if (std::string problem = ReadMesh(node, static_cast<int>(i), out); !problem.empty()) return problem;
        }
        if (std::string problem = ReadClips(out); !problem.empty()) return problem;
        SetBounds(out);
        return "";
    }

private:
    static std::string Name(const char* kind, int index) { return std::string(kind) + " " + std::to_string(index); }

    // True when `index` names an entry of `list`; -1, glTF's absent reference, gives false.
    // Reference is the variant that lets -1 through.
    template <class List>
    static bool Names(const List& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size());
    }
    // "" when `index` is absent (-1) or names an entry of `list`.
    template <class List>
    static std::string Reference(const List& list, int index, const std::string& from, const char* kind) {
        if (index == -1 || Names(list, index)) return "";
        return from + " names " + Name(kind, index) + ", which does not exist";
    }

    // Every reference of the file, used here or not, and every accessor's and buffer view's extent: a file
    // that points at what is not there is broken, whichever part of it the game reads.
    std::string CheckReferences() const {
        std::string problem;
        // Keeps the first problem and drops later ones, so the message names the earliest fault in
        // the order of the checks below, even where a loop runs on.
        auto check = [&problem](std::string found) {
            if (problem.empty()) problem = std::move(found);
        };
        for (std::size_t v = 0; v < gltf_.bufferViews.size(); ++v) {
            const tg::BufferView& view = gltf_.bufferViews[v];
            const std::string name = Name("buffer view", static_cast<int>(v));
            if (!Names(gltf_.buffers, view.buffer)) {
                check(name + " names a buffer that does not exist");
                // The extent test below would look up the buffer by this number, so a view without
                // one has to be skipped.
                continue;
            }
            // The declared length is used for a buffer whose data the file leaves out, so a view
            // of it passes here. View measures the real data instead and refuses such a buffer
            // once something is read from it.
            const std::size_t size = BufferLength(view.buffer);
            // The offset is compared first so that the unsigned subtraction cannot wrap. With a
            // 100-byte buffer and offset 40, a length of 60 passes and 61 does not.
            if (view.byteOffset > size || view.byteLength > size - view.byteOffset)
                check(name + " runs past the end of its buffer (the buffer is too short)");
        }
        for (std::size_t a = 0; a < gltf_.accessors.size() && problem.empty(); ++a) {
            const tg::Accessor& accessor = gltf_.accessors[a];
            const std::string name = Name("accessor", static_cast<int>(a));
            const int bytes = ComponentBytes(accessor.componentType);
            const int components = ComponentCount(accessor.type);
            check(Reference(gltf_.bufferViews, accessor.bufferView, name, "buffer view"));
            if (accessor.sparse.isSparse) {
                check(Reference(gltf_.bufferViews, accessor.sparse.indices.bufferView, name, "buffer view"));
                check(Reference(gltf_.bufferViews, accessor.sparse.values.bufferView, name, "buffer view"));
            }
            // The extent can be computed only with a view and a known element size. An accessor
            // without a view is legal and reads as zeros; an unknown type is reported by
            // ReadAccessor if the accessor is used.
            if (!Names(gltf_.bufferViews, accessor.bufferView) || bytes == 0 || components == 0) continue;
            const tg::BufferView& view = gltf_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
            const std::size_t element = static_cast<std::size_t>(bytes * components);
            const std::size_t stride = view.byteStride ? view.byteStride : element;
            // The last element needs its own bytes only, not a whole stride: 3 elements of 12
            // bytes at stride 16 take 2 * 16 + 12 = 44 bytes. The count is limited first, which
            // keeps the multiplication within bounds for ordinary strides, and a count of 0 is
            // excused because count - 1 would wrap.
            if (accessor.count > kMaxElements) check(name + " has too many elements");
            else if (accessor.count > 0 && (accessor.byteOffset > view.byteLength ||
                                       (accessor.count - 1) * stride + element > view.byteLength - accessor.byteOffset))
                check(name + " runs past the end of its buffer view");
        }
        for (std::size_t m = 0; m < gltf_.meshes.size(); ++m) {
            for (std::size_t p = 0; p < gltf_.meshes[m].primitives.size(); ++p) {
                const tg::Primitive& primitive = gltf_.meshes[m].primitives[p];
                const std::string where = Name("mesh", static_cast<int>(m)) + " primitive " + std::to_string(p);
                for (const auto& [semantic, accessor] : primitive.attributes) check(Reference(gltf_.accessors, accessor, where, "accessor"));
                for (const auto& target : primitive.targets) {
                    for (const auto& [semantic, accessor] : target) check(Reference(gltf_.accessors, accessor, where, "accessor"));
                }
                check(Reference(gltf_.accessors, primitive.indices, where, "accessor"));
                check(Reference(gltf_.materials, primitive.material, where, "material"));
                // Left until the checks so far have passed, because CheckIndices reads through the
                // accessor references tested just above.
                if (problem.empty()) check(CheckIndices(primitive, where));
            }
        }
        // Each node may have one parent. The first node that lists a child claims it here, and a
        // second claim is reported, whether it comes from another node or from the same child
        // listed twice.
        std::vector<int> parentOf(gltf_.nodes.size(), -1);
        for (std::size_t n = 0; n < gltf_.nodes.size(); ++n) {
            const tg::Node& node = gltf_.nodes[n];
            const std::string name = Name("node", static_cast<int>(n));
            check(Reference(gltf_.meshes, node.mesh, name, "mesh"));
            check(Reference(gltf_.skins, node.skin, name, "skin"));
            check(Reference(gltf_.cameras, node.camera, name, "camera"));
            for (int child : node.children) {
                if (!Names(gltf_.nodes, child)) {
                    check(Name("node", child) + " does not exist");
                } else if (parentOf[static_cast<std::size_t>(child)] >= 0) {
                    check(Name("node", child) + " is reached twice (a cycle, or two parents)");
                } else {
                    parentOf[static_cast<std::size_t>(child)] = static_cast<int>(n);
                }
            }
        }
        // A closed loop such as 0 -> 1 -> 0 gives each node exactly one parent, so the claims
        // above do not notice it. Climbing from a node in a tree of N nodes takes at most N - 1
        // steps; a climb that passes N steps must be going round. For the loop of two nodes, the
        // count reaches 3 and stops.
        for (std::size_t n = 0; n < parentOf.size() && problem.empty(); ++n) {
            int steps = 0;
            for (int at = parentOf[n]; at >= 0 && steps <= static_cast<int>(parentOf.size()); at = parentOf[static_cast<std::size_t>(at)]) ++steps;
            if (steps > static_cast<int>(parentOf.size())) check(Name("node", static_cast<int>(n)) + " is reached twice (a cycle, or two parents)");
        }
        for (std::size_t s = 0; s < gltf_.skins.size(); ++s) {
            const tg::Skin& skin = gltf_.skins[s];
            const std::string name = Name("skin", static_cast<int>(s));
            for (int joint : skin.joints) check(Reference(gltf_.nodes, joint, name, "node"));
            check(Reference(gltf_.nodes, skin.skeleton, name, "node"));
            check(Reference(gltf_.accessors, skin.inverseBindMatrices, name, "accessor"));
        }
        for (std::size_t m = 0; m < gltf_.materials.size(); ++m) {
            const tg::Material& material = gltf_.materials[m];
            const std::string name = Name("material", static_cast<int>(m));
            // The -1 of a texture slot that is not used passes Reference, so only numbers that
            // point at a missing texture are reported.
            for (int texture : {material.pbrMetallicRoughness.baseColorTexture.index,
                                material.pbrMetallicRoughness.metallicRoughnessTexture.index, material.normalTexture.index,
                                material.occlusionTexture.index, material.emissiveTexture.index})
                check(Reference(gltf_.textures, texture, name, "texture"));
        }
        for (std::size_t t = 0; t < gltf_.textures.size(); ++t) {
            const std::string name = Name("texture", static_cast<int>(t));
            check(Reference(gltf_.images, gltf_.textures[t].source, name, "image"));
            check(Reference(gltf_.samplers, gltf_.textures[t].sampler, name, "sampler"));
        }
        for (std::size_t s = 0; s < gltf_.scenes.size(); ++s) {
            for (int node : gltf_.scenes[s].nodes) check(Reference(gltf_.nodes, node, Name("scene", static_cast<int>(s)), "node"));
        }
        for (std::size_t a = 0; a < gltf_.animations.size(); ++a) {
            const tg::Animation& animation = gltf_.animations[a];
            const std::string name = Name("animation", static_cast<int>(a));
            for (const tg::AnimationSampler& sampler : animation.samplers) {
                check(Reference(gltf_.accessors, sampler.input, name, "accessor"));
                check(Reference(gltf_.accessors, sampler.output, name, "accessor"));
            }
            for (const tg::AnimationChannel& channel : animation.channels) {
                check(Reference(animation.samplers, channel.sampler, name, "sampler"));
                check(Reference(gltf_.nodes, channel.target_node, name, "node"));
            }
        }
        return problem;
    }

    // A buffer's length: its data's, or the declared one of a buffer the file leaves out.
    std::size_t BufferLength(int buffer) const {
        // `absent` is filled before parsing, with the lengths as the file declared them. The
        // parsed buffer cannot supply them, since its data was cleared after the parse.
        const auto absent = absentLengths_.find(static_cast<std::size_t>(buffer));
        return absent != absentLengths_.end() ? absent->second : gltf_.buffers[static_cast<std::size_t>(buffer)].data.size();
    }

    // Indices that name a vertex the primitive does not have, in any mesh of the file.
    std::string CheckIndices(const tg::Primitive& primitive, const std::string& where) const {
        // Covers meshes that no node in the scene places, which ReadPrimitive would not reach. A
        // primitive without indices or positions has nothing to compare and passes.
        const auto position = primitive.attributes.find("POSITION");
        if (primitive.indices < 0 || position == primitive.attributes.end()) return "";
        std::vector<float> indices;
        if (ReadAccessor(primitive.indices, 1, indices) != "") return "";  // reported where the mesh is read
        const std::size_t vertices = gltf_.accessors[static_cast<std::size_t>(position->second)].count;
        for (float index : indices) {
            if (index >= static_cast<float>(vertices)) return where + ": an index is out of range";
        }
        return "";
    }

    // `count` elements of `components` floats each from accessor `index`, into `out`.
    std::string ReadAccessor(int index, int components, std::vector<float>& out) const {
        // Fills `out` in two layers: the buffer view's elements if there is a view, then the
        // sparse replacements if there are some. Values come out as floats whatever their stored
        // type, so indices, joints and weights all share this path. On a problem, `out` may be
        // partly written and should not be used.
        const std::string name = Name("accessor", index);
        if (index < 0 || index >= static_cast<int>(gltf_.accessors.size())) return name + " does not exist";
        const tg::Accessor& accessor = gltf_.accessors[static_cast<std::size_t>(index)];
        const int bytes = ComponentBytes(accessor.componentType);
        if (bytes == 0) return name + " has an unknown component type";
        if (ComponentCount(accessor.type) != components) return name + " has the wrong element type";
        // Checked before the allocation below. At the limit, 2^24 elements of 16 floats would
        // already take 1 GiB.
        if (accessor.count > kMaxElements) return name + " has too many elements";
        const std::size_t elementBytes = static_cast<std::size_t>(bytes) * static_cast<std::size_t>(components);
        // The zeros are a result, not just a start: glTF defines an accessor without a buffer view
        // as all zeros, on which a sparse part may then write.
        out.assign(accessor.count * static_cast<std::size_t>(components), 0.0f);
        if (accessor.bufferView >= 0) {
            const unsigned char* data = nullptr;
            std::size_t stride = 0;
            if (std::string problem = View(accessor.bufferView, accessor.byteOffset, accessor.count, elementBytes,
                                           data, stride, name);
                !problem.empty())
                return problem;
            // Output is packed while input follows the stride. For three unsigned shorts per
            // element at stride 8, element 2, component 1 is read from byte 2 * 8 + 1 * 2 = 18 and
            // written to out[2 * 3 + 1], which is out[7].
            for (std::size_t e = 0; e < accessor.count; ++e) {
                for (int c = 0; c < components; ++c) {
                    out[e * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] =
                        ReadComponent(data + e * stride + static_cast<std::size_t>(c * bytes), accessor.componentType,
                                      accessor.normalized);
                }
            }
        }
        if (accessor.sparse.isSparse) return ApplySparse(accessor, components, elementBytes, out, name);
        return "";
    }

    // The elements of a buffer view an accessor reads, checked to lie inside the view and its buffer.
    std::string View(int viewIndex, std::size_t offset, std::size_t count, std::size_t elementBytes,
                     const unsigned char*& data, std::size_t& stride, const std::string& name) const {
        // Unlike Reference, this refuses -1 as well: callers come here when they need bytes, so an
        // absent view, for instance in a sparse part, is a problem.
        if (viewIndex < 0 || viewIndex >= static_cast<int>(gltf_.bufferViews.size()))
            return name + " names buffer view " + std::to_string(viewIndex) + ", which does not exist";
        const tg::BufferView& view = gltf_.bufferViews[static_cast<std::size_t>(viewIndex)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf_.buffers.size()))
            return Name("buffer view", viewIndex) + " names a buffer that does not exist";
        const tg::Buffer& buffer = gltf_.buffers[static_cast<std::size_t>(view.buffer)];
        // Measured against the data in memory, not the declared length. A buffer the file leaves
        // out is empty at this point, so a view with any length fails here.
        if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset)
            return Name("buffer view", viewIndex) + " runs past the end of its buffer (the buffer is too short)";
        // A byteStride of 0 means tightly packed, so the stride becomes the element size. A stride
        // shorter than an element would make neighbours overlap and is refused.
        stride = view.byteStride ? view.byteStride : elementBytes;
        if (stride < elementBytes) return Name("buffer view", viewIndex) + " has a stride shorter than " + name + "'s elements";
        // The same extent rule as in CheckReferences, but repeated with the caller's own offset,
        // count and element size, because sparse indices and values come through here with numbers
        // that were not tested there.
        if (count > 0 &&
            (offset > view.byteLength || (count - 1) * stride + elementBytes > view.byteLength - offset))
            return name + " runs past the end of its buffer view";
        data = buffer.data.data() + view.byteOffset + offset;
        return "";
    }

    // Overwrites single elements of `out`, which ReadAccessor has already sized and filled. With 3
    // components, a sparse index of 7 replaces out[21] to out[23] and leaves the rest. The number
    // of replacements may not exceed the number of elements.
    std::string ApplySparse(const tg::Accessor& accessor, int components, std::size_t elementBytes,
                            std::vector<float>& out, const std::string& name) const {
        const auto& sparse = accessor.sparse;
        if (sparse.count < 0 || static_cast<std::size_t>(sparse.count) > accessor.count)
            return name + " has more sparse values than elements";
        const auto count = static_cast<std::size_t>(sparse.count);
        const int indexBytes = ComponentBytes(sparse.indices.componentType);
        // Float is a readable component type but no valid index type, so it needs its own test
        // beside the unknown ones.
        if (indexBytes == 0 || sparse.indices.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
            return name + " has sparse indices of an unknown type";
        const unsigned char* indices = nullptr;
        const unsigned char* values = nullptr;
        std::size_t indexStride = 0, valueStride = 0;
        // The indices are a plain list of scalars, so one element is just indexBytes long; the
        // values below have the accessor's own element size.
        if (std::string problem = View(sparse.indices.bufferView, static_cast<std::size_t>(std::max(sparse.indices.byteOffset, 0)),
                                       count, static_cast<std::size_t>(indexBytes), indices, indexStride, name);
            !problem.empty())
            return problem;
        if (std::string problem = View(sparse.values.bufferView, static_cast<std::size_t>(std::max(sparse.values.byteOffset, 0)),
                                       count, elementBytes, values, valueStride, name);
            !problem.empty())
            return problem;
        const int bytes = ComponentBytes(accessor.componentType);
        for (std::size_t s = 0; s < count; ++s) {
            const auto element =
                static_cast<std::size_t>(ReadComponent(indices + s * indexStride, sparse.indices.componentType, false));
            // Tested before the write, since the index comes from the file and addresses `out`
            // directly. An index equal to the count is already one too far.
            if (element >= accessor.count) return name + " has a sparse index out of range";
            for (int c = 0; c < components; ++c) {
                out[element * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = ReadComponent(
                    values + s * elementBytes + static_cast<std::size_t>(c * bytes), accessor.componentType, accessor.normalized);
            }
        }
        return "";
    }

    // The default scene's nodes, parents before children; a node reached twice is a cycle or a node with
    // two parents, which has no single place in a hierarchy.
    std::string ReadNodes(Model& out) {
        // Picks the roots in three steps: the default scene, else scene 0, else, in a file without
        // scenes, the nodes that are nobody's child. With three nodes where 0 holds 1 and no scene
        // exists, the roots are 0 and 2.
        std::vector<int> roots;
        const int sceneIndex = gltf_.defaultScene >= 0 ? gltf_.defaultScene : (gltf_.scenes.empty() ? -1 : 0);
        if (sceneIndex >= static_cast<int>(gltf_.scenes.size())) return "the default scene does not exist";
        if (sceneIndex >= 0) {
            roots = gltf_.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
        } else {
            std::vector<bool> isChild(gltf_.nodes.size());
            for (const tg::Node& node : gltf_.nodes) {
                for (int child : node.children) {
                    if (child >= 0 && child < static_cast<int>(isChild.size())) isChild[static_cast<std::size_t>(child)] = true;
                }
            }
            for (std::size_t i = 0; i < isChild.size(); ++i) {
                if (!isChild[i]) roots.push_back(static_cast<int>(i));
            }
        }
        // The -1 has two uses: while nodes are added it means "not visited yet", which AddNode
        // relies on to catch a second visit, and afterwards it means "not in the scene" for
        // ReadSkin and ReadClips.
        nodeOf_.assign(gltf_.nodes.size(), -1);
        for (int root : roots) {
            if (std::string problem = AddNode(root, -1, out); !problem.empty()) return problem;
        }
        return "";
    }

    // Adds one node and then its children, depth first. The parent is stored before its children
    // are visited, so a parent's index is smaller than its child's and each child can be given
    // `added` as its parent. The visited mark is set before the recursion too, which stops a cycle
    // at its first repeat.
    std::string AddNode(int index, int parent, Model& out) {
        if (index < 0 || index >= static_cast<int>(gltf_.nodes.size())) return Name("node", index) + " does not exist";
        if (nodeOf_[static_cast<std::size_t>(index)] >= 0)
            return Name("node", index) + " is reached twice (a cycle, or two parents)";
        const tg::Node& source = gltf_.nodes[static_cast<std::size_t>(index)];
        ModelNode node;
        node.name = source.name.empty() ? Name("node", index) : source.name;
        node.parent = parent;
        // A node carries either a matrix or separate parts. glTF stores matrices column by column,
        // as glm does, so the 16 numbers are copied in order. ModelNode keeps only position,
        // rotation and scale: skew and perspective are taken out by the decomposition and then
        // dropped.
        if (source.matrix.size() == 16) {
            Mat4 matrix;
            for (int i = 0; i < 16; ++i) glm::value_ptr(matrix)[i] = static_cast<float>(source.matrix[static_cast<std::size_t>(i)]);
            Vec3 skew;
            Vec4 perspective;
            glm::decompose(matrix, node.scale, node.rotation, node.position, skew, perspective);
        } else {
            // Parts the file leaves out keep the defaults of ModelNode.
            if (source.translation.size() == 3)
                node.position = {source.translation[0], source.translation[1], source.translation[2]};
            // glTF stores a quaternion as x, y, z, w, while this constructor takes w first, hence
            // the index order 3, 0, 1, 2. Normalising removes the rounding or scaling the file may
            // carry, which would otherwise distort the matrices built from it.
            if (source.rotation.size() == 4)
                node.rotation = Normalized(Quat(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                                                static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2])));
            if (source.scale.size() == 3) node.scale = {source.scale[0], source.scale[1], source.scale[2]};
        }
        const int added = static_cast<int>(out.nodes.size());
        nodeOf_[static_cast<std::size_t>(index)] = added;
        // Grows in step with out.nodes, so the entry at `added` is this node's number in the file;
        // Read uses it to get back to the source node.
        sourceOf_.push_back(index);
        out.nodes.push_back(std::move(node));
        for (int child : source.children) {
            if (std::string problem = AddNode(child, added, out); !problem.empty()) return problem;
        }
        return "";
    }

    std::string ReadMaterials(Model& out) {
        // Images keep the file's numbering, which lets ImageOf return a glTF image number as an
        // index into out.images. Skipping an image here would shift those that follow. An image
        // that no material uses must be readable too. The uri is cut to 80 characters because a
        // data URI holds the whole picture.
        for (std::size_t i = 0; i < gltf_.images.size(); ++i) {
            // tinygltf only warns of an image file it cannot find.
            if (i >= images_.size() || !images_[i])
                return Name("image", static_cast<int>(i)) + ": cannot read \"" + gltf_.images[i].uri.substr(0, 80) + "\"";
            out.images.push_back(images_[i]);
        }
        for (std::size_t m = 0; m < gltf_.materials.size(); ++m) {
            const tg::Material& source = gltf_.materials[m];
            const tg::PbrMetallicRoughness& pbr = source.pbrMetallicRoughness;
            ModelMaterial material;
            material.doubleSided = source.doubleSided;
            // A factor list of another length is ignored and the ModelMaterial default stays.
            if (pbr.baseColorFactor.size() == 4) {
                material.baseColor = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                                      static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
            }
            material.normalScale = static_cast<float>(source.normalTexture.scale);
            // Metallic and roughness are fractions, so they are limited at both ends: 1.3 becomes
            // 1. Emissive below is limited only at 0, so light brighter than 1 is kept.
            material.metallic = std::clamp(static_cast<float>(pbr.metallicFactor), 0.0f, 1.0f);
            material.roughness = std::clamp(static_cast<float>(pbr.roughnessFactor), 0.0f, 1.0f);
            if (source.emissiveFactor.size() == 3) {
                material.emissive = {std::max(static_cast<float>(source.emissiveFactor[0]), 0.0f),
                                     std::max(static_cast<float>(source.emissiveFactor[1]), 0.0f),
                                     std::max(static_cast<float>(source.emissiveFactor[2]), 0.0f)};
            }
            material.baseColorImage = ImageOf(pbr.baseColorTexture.index, out);
            material.normalImage = ImageOf(source.normalTexture.index, out);
            material.metallicRoughnessImage = ImageOf(pbr.metallicRoughnessTexture.index, out);
            material.emissiveImage = ImageOf(source.emissiveTexture.index, out);
            // One entry per glTF material in the same order, so ReadMesh can use the primitive's
            // material number as it is.
            out.materials.push_back(material);
        }
        return "";
    }

    // The image texture `texture` (-1 for none) shows, or -1 when it names none or an empty one. The
    // references were checked when the file was read.
    int ImageOf(int texture, const Model& out) const {
        // Relies on ReadMaterials having filled out.images with non-null pointers first, and on
        // CheckReferences for the texture number. A texture without a source, or with an image of
        // no pixels, counts as no image, so the material falls back on its plain factors.
        if (texture < 0) return -1;
        const int source = gltf_.textures[static_cast<std::size_t>(texture)].source;
        return source >= 0 && !out.images[static_cast<std::size_t>(source)]->rgba.empty() ? source : -1;
    }

    // Turns each triangle primitive of the node's mesh into one ModelPart. The skin is resolved
    // once for the whole mesh, before the loop, because ReadPrimitive needs its matrices to build
    // the joint bounds. Primitives that cannot be drawn are skipped without a problem; broken data
    // ends the read.
    std::string ReadMesh(const tg::Node& node, int nodeIndex, Model& out) {
        if (node.mesh >= static_cast<int>(gltf_.meshes.size())) return Name("mesh", node.mesh) + " does not exist";
        int skin = -1;
        if (node.skin >= 0) {
            if (std::string problem = ReadSkin(node.skin, out, skin); !problem.empty()) return problem;
        }
        const tg::Mesh& mesh = gltf_.meshes[static_cast<std::size_t>(node.mesh)];
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            const tg::Primitive& primitive = mesh.primitives[p];
            // Points and lines have no surface to draw; strips and fans are not written by our exporters.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) continue;
            if (!primitive.attributes.count("POSITION")) continue;
            const std::string where = Name("mesh", node.mesh) + " primitive " + std::to_string(p);
            ModelPart part;
            part.node = nodeIndex;
            part.skin = skin;
            if (primitive.material >= static_cast<int>(out.materials.size()))
                return where + " names material " + std::to_string(primitive.material) + ", which does not exist";
            // May be -1, which stands for no material; CheckReferences has refused other negative
            // numbers.
            part.material = primitive.material;
            // The pointer into out.skins stays valid during the call because ReadPrimitive adds no
            // skins. Adding one while it is held could move the list.
            if (std::string problem = ReadPrimitive(primitive, part, skin >= 0 ? &out.skins[static_cast<std::size_t>(skin)] : nullptr);
                !problem.empty())
                return where + ": " + problem;
            // A primitive with fewer than three indices has no triangle left after trimming and
            // gives no part, so SetBounds does not count its points either.
            if (!part.mesh.indices.empty()) out.parts.push_back(std::move(part));
        }
        return "";
    }

    // Reads an optional attribute. One the primitive lacks is no problem and gives an empty `out`,
    // which is how callers tell it from one that is there. One that is there must have an entry
    // for each vertex, since the mesh lists are addressed by the same vertex number.
    std::string ReadAttribute(const tg::Primitive& primitive, const char* name, int components, std::size_t vertices,
                              std::vector<float>& out) const {
        // Callers pass the same vector for one attribute after another. Without this, a missing
        // NORMAL would leave the positions in it, to be taken for normals.
        out.clear();
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end()) return "";
        if (std::string problem = ReadAccessor(found->second, components, out); !problem.empty()) return problem;
        if (out.size() != vertices * static_cast<std::size_t>(components))
            return std::string(name) + " has another count than POSITION";
        return "";
    }

    // Builds the mesh in the order its steps depend on: positions give the vertex count that the
    // other attributes must match, indices are checked against it, normals are derived only once
    // the triangles are known, and skin weights use the positions. `values` is reused throughout,
    // so each step must copy its data out before the next read.
    std::string ReadPrimitive(const tg::Primitive& primitive, ModelPart& part, const ModelSkin* skin) const {
        std::vector<float> values;
        // at() finds the attribute because ReadMesh skips primitives without POSITION.
        if (std::string problem = ReadAccessor(primitive.attributes.at("POSITION"), 3, values); !problem.empty()) return problem;
        const std::size_t vertices = values.size() / 3;
        Mesh& mesh = part.mesh;
        for (std::size_t v = 0; v < vertices; ++v) mesh.positions.emplace_back(values[v * 3], values[v * 3 + 1], values[v * 3 + 2]);

        if (std::string problem = ReadAttribute(primitive, "NORMAL", 3, vertices, values); !problem.empty()) return problem;
        for (std::size_t v = 0; v < values.size() / 3; ++v) mesh.normals.emplace_back(values[v * 3], values[v * 3 + 1], values[v * 3 + 2]);
        if (std::string problem = ReadAttribute(primitive, "TEXCOORD_0", 2, vertices, values); !problem.empty()) return problem;
        // glTF's v runs down from the image's top; ours runs up from its bottom (textures upload bottom row first).
        for (std::size_t v = 0; v < values.size() / 2; ++v) mesh.uvs.emplace_back(values[v * 2], 1.0f - values[v * 2 + 1]);

        if (primitive.indices >= 0) {
            if (std::string problem = ReadAccessor(primitive.indices, 1, values); !problem.empty()) return problem;
            // Indices pass through floats like other data, so the stored type has to be tested
            // separately: signed or float indices would have been read without complaint.
            const int type = gltf_.accessors[static_cast<std::size_t>(primitive.indices)].componentType;
            if (type == TINYGLTF_COMPONENT_TYPE_FLOAT || type == TINYGLTF_COMPONENT_TYPE_BYTE || type == TINYGLTF_COMPONENT_TYPE_SHORT)
                return "indices are not unsigned integers";
            for (float index : values) {
                // The comparison in float is exact, since ReadAccessor allows at most 2^24
                // vertices and whole numbers up to there fit. FillNormals later uses these indices
                // without another test.
                if (index >= static_cast<float>(vertices)) return "an index is out of range";
                mesh.indices.push_back(static_cast<std::uint32_t>(index));
            }
        } else {
            // Without indices, vertices are used in stored order, each three forming a triangle:
            // six vertices give 0, 1, 2 and 3, 4, 5.
            for (std::size_t v = 0; v < vertices; ++v) mesh.indices.push_back(static_cast<std::uint32_t>(v));
        }
        // Drops an incomplete last triangle: 8 indices become 6, and 2 become none.
        mesh.indices.resize(mesh.indices.size() - mesh.indices.size() % 3);
        // Must come after the indices are read and trimmed, because it works triangle by triangle.
        if (mesh.normals.empty()) FillNormals(mesh);
        if (skin) {
            if (std::string problem = ReadSkinWeights(primitive, vertices, *skin, part); !problem.empty()) return problem;
        }
        mesh.RecalculateBounds();
        return "";
    }

    // Stores up to four joints and weights per vertex, and for each joint a box around the
    // vertices it moves, measured in that joint's bind space. jointHasVertices marks the joints
    // whose box means something; the others keep a default box. Both lists are addressed by the
    // joint's place in the skin, not by node.
    std::string ReadSkinWeights(const tg::Primitive& primitive, std::size_t vertices, const ModelSkin& skin,
                                ModelPart& part) const {
        std::vector<float> joints, weights;
        if (std::string problem = ReadAttribute(primitive, "JOINTS_0", 4, vertices, joints); !problem.empty()) return problem;
        if (std::string problem = ReadAttribute(primitive, "WEIGHTS_0", 4, vertices, weights); !problem.empty()) return problem;
        if (joints.empty() || weights.empty()) return "a skinned mesh needs JOINTS_0 and WEIGHTS_0";
        const std::size_t jointCount = skin.joints.size();
        part.jointBounds.assign(jointCount, Bounds{});
        part.jointHasVertices.assign(jointCount, false);
        Mesh& mesh = part.mesh;
        for (std::size_t v = 0; v < vertices; ++v) {
            glm::u8vec4 joint{0};
            Vec4 weight{0.0f};
            for (int i = 0; i < 4; ++i) {
                const float j = joints[v * 4 + static_cast<std::size_t>(i)];
                const float w = weights[v * 4 + static_cast<std::size_t>(i)];
                // Unused slots are skipped before their joint number is looked at, so a stray
                // number with weight 0 does not refuse the file. Such a slot stays at joint 0 with
                // weight 0.
                if (w <= 0.0f) continue;
                if (j >= static_cast<float>(jointCount)) return "a joint index is out of range of its skin";
                joint[i] = static_cast<std::uint8_t>(j);
                weight[i] = w;
            }
            const float total = weight.x + weight.y + weight.z + weight.w;
            // Makes the weights sum to 1: 0.5, 0.25, 0, 0 has the total 0.75 and becomes 2/3, 1/3,
            // 0, 0. A vertex without a positive weight is tied fully to joint 0, which exists
            // because ReadSkin refuses a skin without joints; dividing by 0 would spoil the
            // vertex.
            weight = total > 0.0f ? weight / total : Vec4(1.0f, 0.0f, 0.0f, 0.0f);
            mesh.joints.push_back(joint);
            mesh.weights.push_back(weight);
            for (int i = 0; i < 4; ++i) {
                if (weight[i] <= 0.0f) continue;
                const std::size_t j = joint[i];
                // The inverse bind matrix takes the vertex from mesh space into the joint's own
                // space, where the point stays put as the joint moves.
                const Vec3 bindSpace = Vec3(skin.inverseBind[j] * Vec4(mesh.positions[v], 1.0f));
                if (part.jointHasVertices[j]) {
                    part.jointBounds[j].Encapsulate(bindSpace);
                } else {
                    // The first vertex starts the box as a single point. Growing the default box
                    // instead would pull its initial centre into the result.
                    part.jointBounds[j] = {bindSpace, Vec3(0.0f)};
                    part.jointHasVertices[j] = true;
                }
            }
        }
        return "";
    }

    // Gives each vertex the summed normals of its triangles. The cross product's length is twice
    // the triangle's area, so larger triangles count for more: legs of 2 and 2 add a vector of
    // length 4, legs of 1 and 1 one of length 1. Vertices shared between triangles come out
    // smooth.
    static void FillNormals(Mesh& mesh) {
        mesh.normals.assign(mesh.positions.size(), Vec3(0.0f));
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            const Vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
            for (std::uint32_t v : {a, b, c}) mesh.normals[v] += face;
        }
        for (Vec3& normal : mesh.normals) {
            const float length = glm::length(normal);
            // A vertex used by no triangle, or only by triangles without area, has a zero sum that
            // cannot be normalised and gets kUp instead.
            normal = length > 0.0f ? normal / length : kUp;
        }
    }

    // Reads a skin the first time a node asks for it and returns its index in out.skins through
    // `skin`. Later nodes with the same skin get that index from skinOf_, so the skin is stored
    // once.
    std::string ReadSkin(int index, Model& out, int& skin) {
        if (index >= static_cast<int>(gltf_.skins.size())) return Name("skin", index) + " does not exist";
        if (auto found = skinOf_.find(index); found != skinOf_.end()) {
            skin = found->second;
            return "";
        }
        const tg::Skin& source = gltf_.skins[static_cast<std::size_t>(index)];
        const std::string name = Name("skin", index);
        if (source.joints.empty()) return name + " has no joints";
        if (source.joints.size() > static_cast<std::size_t>(kMaxSkinJoints))
            return name + " has " + std::to_string(source.joints.size()) + " joints, more than the " +
                   std::to_string(kMaxSkinJoints) + " a mesh can be posed by";
        ModelSkin read;
        // Joints are renumbered from the file's nodes to ours, so ReadNodes must have run. The
        // order is kept, because JOINTS_0 refers to a joint by its place in this list.
        for (int joint : source.joints) {
            if (joint < 0 || joint >= static_cast<int>(nodeOf_.size()) || nodeOf_[static_cast<std::size_t>(joint)] < 0)
                return name + " has joint node " + std::to_string(joint) + ", which is not in the scene";
            read.joints.push_back(nodeOf_[static_cast<std::size_t>(joint)]);
        }
        // Identity matrices are what glTF prescribes when a skin brings none, so they stay if the
        // accessor is absent.
        read.inverseBind.assign(read.joints.size(), Mat4(1.0f));
        if (source.inverseBindMatrices >= 0) {
            std::vector<float> matrices;
            if (std::string problem = ReadAccessor(source.inverseBindMatrices, 16, matrices); !problem.empty()) return problem;
            // Only too few matrices are refused; surplus ones are ignored. For 3 joints at least
            // 48 floats are needed.
            if (matrices.size() < read.joints.size() * 16) return name + " has fewer inverse bind matrices than joints";
            for (std::size_t j = 0; j < read.joints.size(); ++j) {
                // Both sides are 16 floats in column order, so the block is copied unchanged.
                std::memcpy(glm::value_ptr(read.inverseBind[j]), &matrices[j * 16], 16 * sizeof(float));
            }
        }
        // The index is taken before the push, while the list's size still equals the place the new
        // skin will get. Nothing is recorded for a skin that failed above.
        skin = static_cast<int>(out.skins.size());
        skinOf_.emplace(index, skin);
        out.skins.push_back(std::move(read));
        return "";
    }

    // Makes one clip for each animation, even if none of its channels can be used, so clip numbers
    // match the file's animation numbers. Channels are filtered: morph weights and nodes outside
    // the scene are passed over, while broken references or keyframes refuse the model.
    std::string ReadClips(Model& out) const {
        for (std::size_t a = 0; a < gltf_.animations.size(); ++a) {
            const tg::Animation& animation = gltf_.animations[a];
            ModelClip clip;
            clip.name = animation.name.empty() ? Name("clip", static_cast<int>(a)) : animation.name;
            for (const tg::AnimationChannel& source : animation.channels) {
                const std::string where = Name("animation", static_cast<int>(a));
                ModelChannel channel;
                // The path must be set before ReadSampler runs, which takes the number of
                // components from it.
                if (source.target_path == "translation") channel.path = ChannelPath::Translation;
                else if (source.target_path == "rotation") channel.path = ChannelPath::Rotation;
                else if (source.target_path == "scale") channel.path = ChannelPath::Scale;
                else continue;  // morph weights: nothing here draws morph targets
                if (source.target_node < 0 || source.target_node >= static_cast<int>(nodeOf_.size()))
                    return where + " animates node " + std::to_string(source.target_node) + ", which does not exist";
                channel.node = nodeOf_[static_cast<std::size_t>(source.target_node)];
                if (channel.node < 0) continue;  // a node outside the scene
                if (source.sampler < 0 || source.sampler >= static_cast<int>(animation.samplers.size()))
                    return where + " names sampler " + std::to_string(source.sampler) + ", which does not exist";
                if (std::string problem = ReadSampler(animation.samplers[static_cast<std::size_t>(source.sampler)], channel);
                    !problem.empty())
                    return where + ": " + problem;
                // Times do not decrease, so the last is a channel's largest. The clip lasts as
                // long as its longest channel: ends at 1.5 and 2.0 give 2.0.
                if (!channel.times.empty()) clip.duration = std::max(clip.duration, channel.times.back());
                clip.channels.push_back(std::move(channel));
            }
            out.clips.push_back(std::move(clip));
        }
        return "";
    }

    // CUBICSPLINE keyframes keep their values and drop their tangents: they play as linear.
    std::string ReadSampler(const tg::AnimationSampler& sampler, ModelChannel& channel) const {
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        // CUBICSPLINE, like any name other than STEP, ends up as Linear.
        channel.interpolation = sampler.interpolation == "STEP" ? ChannelInterpolation::Step : ChannelInterpolation::Linear;
        if (std::string problem = ReadAccessor(sampler.input, 1, channel.times); !problem.empty()) return problem;
        for (std::size_t k = 0; k < channel.times.size(); ++k) {
            // Equal neighbouring times pass; a step back does not, nor does a NaN or infinity.
            // ReadClips relies on this order when it takes the last time for the duration.
            if (!std::isfinite(channel.times[k]) || (k > 0 && channel.times[k] < channel.times[k - 1]))
                return "keyframe times go backwards";
        }
        const int components = channel.path == ChannelPath::Rotation ? 4 : 3;
        std::vector<float> values;
        if (std::string problem = ReadAccessor(sampler.output, components, values); !problem.empty()) return problem;
        // A cubic key is stored as in-tangent, value, out-tangent. Five cubic rotation keys
        // therefore need 5 * 3 * 4 = 60 floats, and linear ones 20.
        const std::size_t perKey = cubic ? 3 : 1;
        if (values.size() != channel.times.size() * perKey * static_cast<std::size_t>(components))
            return "keyframe values do not match the keyframe times";
        for (std::size_t k = 0; k < channel.times.size(); ++k) {
            // The 1 added for cubic keys steps over the in-tangent. For a cubic rotation, key 2
            // starts at (2 * 3 + 1) * 4 = 28, so its value is values[28] to values[31].
            const float* value = &values[(k * perKey + (cubic ? 1 : 0)) * static_cast<std::size_t>(components)];
            // Translation and scale leave the fourth number at 0. A rotation stays in the file's
            // order x, y, z, w, unlike the quaternion in AddNode, whose constructor takes w first.
            channel.values.emplace_back(value[0], value[1], value[2], components == 4 ? value[3] : 0.0f);
        }
        return "";
    }

    // Encloses the parts in their rest pose, in the model's space. All eight corners of a part's
    // box are transformed, because after a rotation the old minimum and maximum corners alone no
    // longer span it. A model without parts keeps its default bounds.
    static void SetBounds(Model& out) {
        bool any = false;
        for (const ModelPart& part : out.parts) {
            const Mat4 place = out.RestMatrix(part.node);
            const Vec3 lo = part.mesh.bounds.min(), hi = part.mesh.bounds.max();
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of `corner` choose low or high per axis: 5 is binary 101 and
                // gives hi.x, lo.y, hi.z.
                const Vec3 p = Vec3(place * Vec4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1.0f));
                if (any) {
                    out.bounds.Encapsulate(p);
                } else {
                    // Starts from the first corner, so the model's origin is not drawn into the
                    // box unless a part reaches it.
                    out.bounds = {p, Vec3(0.0f)};
                    any = true;
                }
            }
        }
    }

    // These three are references, not copies: the parsed file, the lengths and the images must
    // outlive the reader. ParseGltf keeps them as locals while it calls Read.
    const tg::Model& gltf_;
    const std::map<std::size_t, std::size_t>& absentLengths_;
    const std::vector<std::shared_ptr<const ModelImage>>& images_;
    std::vector<int> nodeOf_;    // glTF node index -> our node index, -1 when not in the scene
    std::vector<int> sourceOf_;  // our node index -> glTF node index
    std::map<int, int> skinOf_;  // glTF skin index -> our skin index
};

// A text file's buffers without a uri have no data (only a .glb's first buffer lives in the file), which
// tinygltf refuses outright. They get a one-byte stand-in for it to parse, emptied after, so the file loads
// and only an accessor that reads such a buffer is refused. Those buffers' declared lengths go in `absent`.
Result<std::string> StandInForAbsentBuffers(const std::string& text, std::map<std::size_t, std::size_t>& absent) {
    // The text is parsed here once more, apart from tinygltf, because the change has to be made
    // before tinygltf sees the file. Text that is not JSON is refused at this point.
    Result<Json> json = ParseJson(text);
    if (!json) return Problem{json.problem()};
    Json* buffers = json->is_object() && json->contains("buffers") ? &(*json)["buffers"] : nullptr;
    // A file without a buffer list is passed on as it is, leaving any complaint to tinygltf.
    if (!buffers || !buffers->is_array()) return text;
    for (std::size_t b = 0; b < buffers->size(); ++b) {
        Json& buffer = (*buffers)[b];
        // Only a buffer with a usable declared length and no uri is changed. Other entries,
        // malformed ones included, stay as they are for the parser to judge.
        if (!buffer.is_object() || buffer.contains("uri") || !buffer.contains("byteLength") ||
            !buffer["byteLength"].is_number_unsigned())
            continue;
        absent.emplace(b, buffer["byteLength"].get<std::size_t>());
        buffer["uri"] = "data:application/octet-stream;base64,AA==";
        buffer["byteLength"] = 1;
    }
    // The JSON is written out again only if something changed; otherwise the parser gets the
    // file's own text.
    return absent.empty() ? text : json->dump();
}

}  // namespace

// Climbs from the node to its root, putting each ancestor's matrix on the left of what is gathered
// so far. For node 2 under node 0, the result is M0 * M2, so a point is placed by its own node
// first. An index of -1 gives the identity. The climb ends because AddNode stores parents ahead of
// their children.
Mat4 Model::RestMatrix(int index) const {
    Mat4 matrix(1.0f);
    for (; index >= 0; index = nodes[static_cast<std::size_t>(index)].parent) {
        const ModelNode& node = nodes[static_cast<std::size_t>(index)];
        matrix = glm::translate(Mat4(1.0f), node.position) * glm::mat4_cast(node.rotation) *
                 glm::scale(Mat4(1.0f), node.scale) * matrix;
    }
    return matrix;
}

// Parses the bytes with tinygltf and has GltfReader turn the result into a Model. `folder` is the
// base from which the parser resolves the names of side files, while `sideFileRoot` is the limit
// they may not leave; the two can differ, so a model may use files from a neighbouring folder.
// Problems of either stage come back as a Problem, not as an exception.
Result<std::shared_ptr<const Model>> ParseGltf(const std::string& bytes, const std::filesystem::path& folder,
                                               const std::filesystem::path& sideFileRoot) {
    // The parser takes the length as an unsigned int, so a larger size would be cut off in the
    // casts below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) return Problem{"larger than 4 GiB"};
    // The callbacks keep a plain pointer to this object, and the image loader one to `decoding`,
    // so both must live as long as the parser is used.
    SideFiles sideFiles{sideFileRoot};
    tg::TinyGLTF parser;
    parser.SetFsCallbacks({&SideFileExists, &KeepPath, &ReadSideFile, &RefuseWrite, &sideFiles});
    tg::Model gltf;
    // Points at the model that is being filled, so that InsideItsBuffer can compare an image's
    // bytes with the buffers read so far.
    ImageDecoding decoding{&gltf, {}};
    parser.SetImageLoader(&DecodeImage, &decoding);
    std::string error, warning;
    bool parsed = false;
    std::map<std::size_t, std::size_t> absent;
    try {
        const std::string base = folder.string();
        // A binary file starts with these four characters; anything else is taken as JSON text.
        // The length test comes first, so a shorter input goes the text way. `absent` stays empty
        // for a binary file.
        if (bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0) {
            parsed = parser.LoadBinaryFromMemory(&gltf, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 static_cast<unsigned int>(bytes.size()), base);
        } else {
            const Result<std::string> text = StandInForAbsentBuffers(bytes, absent);
            if (!text) return Problem{text.problem()};
            parsed = parser.LoadASCIIFromString(&gltf, &error, &warning, text->data(),
                                                static_cast<unsigned int>(text->size()), base);
        }
    } catch (const std::exception& exception) {
        return Problem{FirstLine(exception.what())};
    }
    if (!parsed) return Problem{FirstLine(error)};
    for (const auto& [buffer, length] : absent) gltf.buffers[buffer].data.clear();
    auto model = std::make_shared<Model>();
    // The model is shared out only after a full read; after a problem, the partly filled one is
    // discarded here.
    if (std::string problem = GltfReader(gltf, absent, decoding.images).Read(*model); !problem.empty()) return Problem{problem};
    return std::shared_ptr<const Model>(std::move(model));
}

}  // namespace engine
