#include "engine/ui/Image.h"

#include <filesystem>

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/GraphicType.h"

namespace engine {
namespace {

std::string LoadSprite(Image& image, const AssetFile& file) {
    if (!std::filesystem::is_regular_file(file.path)) return file.path.string() + ": no such image file";
    image.sprite = file.relative;
    image.spriteFile = file.path;
    return "";
}

}  // namespace

void RegisterImage(TypeRegistry& registry) {
    auto image = registry.Add<Image>("Image");
    AddGraphicFields(image);
    image.Asset(
        "sprite", [](const Image& i) { return i.sprite; }, LoadSprite);
}

}  // namespace engine
