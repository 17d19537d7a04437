#include "engine/render/gl/TextureCache.h"

#include <stdexcept>

#include "engine/scene/DebugLog.h"

namespace engine::gl {

const GpuTexture* TextureCache::Get(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    if (auto found = textures_.find(file.native()); found != textures_.end()) return found->second.get();

    std::unique_ptr<GpuTexture> texture;
    try {
        texture = GpuTexture::FromFile(file.string(), wrap_);
    } catch (const std::runtime_error& error) {
        DebugLog(std::string("Render: ") + error.what() + "; drawn untextured");
    }
    return textures_.emplace(file.native(), std::move(texture)).first->second.get();
}

}  // namespace engine::gl
