/*
 * Uploads a texture at its first request and answers later ones from a map, keyed by path or by
 * image address. The cache keeps ownership; a null result means there is no texture to draw with.
 */
#include "engine/render/gl/TextureCache.h"

#include "engine/scene/DebugLog.h"

namespace engine::gl {

const GpuTexture* TextureCache::Get(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    if (auto found = textures_.find(file.native()); found != textures_.end()) return found->second.get();

    std::unique_ptr<GpuTexture> texture;
    if (Result<std::unique_ptr<GpuTexture>> loaded = GpuTexture::FromFile(file.string(), wrap_)) {
        texture = std::move(*loaded);
    } else {
        DebugLog("Render: " + loaded.problem() + "; drawn untextured");
    }
    // A failed load is stored as null, so a bad file is tried and logged once.
    return textures_.emplace(file.native(), std::move(texture)).first->second.get();
}

// The image must not be null, as a miss reads its pixels.
const GpuTexture* TextureCache::Get(const std::shared_ptr<const ModelImage>& image) {
    if (auto found = images_.find(image.get()); found != images_.end()) return found->second.gpu.get();
    ImageEntry entry{image, nullptr};
    if (!image->rgba.empty())
        entry.gpu = std::make_unique<GpuTexture>(image->width, image->height, image->rgba.data(), wrap_);
    return images_.emplace(image.get(), std::move(entry)).first->second.gpu.get();
}

}  // namespace engine::gl
