#include "engine/ui/Image.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/GraphicType.h"

namespace engine {
namespace {

// Checks the file's header only (the drawer decodes it on first use), so a scene that names a missing,
// odd or damaged picture is refused at load with the file named, and `nightwake check` finds it too.
std::string LoadSprite(Image& image, const AssetFile& file) {
    const std::string name = file.path.string();
    std::error_code error;
    const auto status = std::filesystem::status(file.path, error);
    if (!std::filesystem::exists(status)) return name + ": no such image file";
    if (!std::filesystem::is_regular_file(status)) return name + ": not a regular file, not an image";
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info(name.c_str(), &width, &height, &channels)) {
        return name + ": cannot read image: " + stbi_failure_reason();
    }
    image.sprite = file.relative;
    image.spriteFile = file.path;
    return "";
}

}  // namespace

Rect FitPreservingAspect(const Rect& rect, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    const float scale = std::min(rect.width / static_cast<float>(pictureWidth),
                                 rect.height / static_cast<float>(pictureHeight));
    const float width = static_cast<float>(pictureWidth) * scale;
    const float height = static_cast<float>(pictureHeight) * scale;
    return {rect.x + (rect.width - width) * 0.5f, rect.y + (rect.height - height) * 0.5f, width, height};
}

void RegisterImage(TypeRegistry& registry) {
    auto image = registry.Add<Image>("Image");
    AddGraphicFields(image);
    image.Asset(
        "sprite", [](const Image& i) { return i.sprite; }, LoadSprite);
    image.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
