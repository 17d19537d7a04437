#pragma once
// Textures by file, decoded and uploaded on first use. A file that cannot be read is reported once in
// the debug log and drawn untextured from then on.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Model.h"
#include "engine/render/gl/GpuTexture.h"

namespace engine::gl {

class TextureCache {
public:
    explicit TextureCache(GpuTexture::Wrap wrap = GpuTexture::Wrap::Repeat) : wrap_(wrap) {}

    // The texture of `file`, or nullptr for an empty path or an unreadable file.
    const GpuTexture* Get(const std::filesystem::path& file);
    // The texture of an image models carry (uploaded once however many share it); nullptr for an empty
    // image.
    const GpuTexture* Get(const std::shared_ptr<const ModelImage>& image);

private:
    struct ImageEntry {
        std::shared_ptr<const ModelImage> keepAlive;  // the key stays the same image while it is cached
        std::unique_ptr<GpuTexture> gpu;
    };
    GpuTexture::Wrap wrap_;
    std::unordered_map<const ModelImage*, ImageEntry> images_;
    std::unordered_map<std::string, std::unique_ptr<GpuTexture>> textures_;
};

}  // namespace engine::gl
