#pragma once
// A coloured rectangle, optionally textured with an image file.

#include <filesystem>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class TypeRegistry;

class Image : public Graphic {
public:
    // The image file drawn (empty for a plain colour): the path as the scene gave it and the file it
    // resolved to.
    std::string sprite;
    std::filesystem::path spriteFile;
};

void RegisterImage(TypeRegistry& registry);

}  // namespace engine
