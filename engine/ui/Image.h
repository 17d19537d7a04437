#pragma once
// A coloured rectangle, optionally textured with an image file: the picture's colours are multiplied by
// the image colour and blended over what lies behind by their alpha, so a white icon takes the colour
// it is given.

#include <filesystem>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class TypeRegistry;

class Image : public Graphic {
public:
    // The image file drawn (empty for a plain colour): the path as the scene gave it and the file it
    // resolved to.
    std::string sprite;
    std::filesystem::path spriteFile;
    // Draws the picture at its own proportions, as large as fits and centred in the rectangle, instead of
    // stretched over it. Presses still hit the whole rectangle.
    bool preserveAspect = false;
};

// The part of `rect` a picture of `pictureWidth` x `pictureHeight` pixels covers when drawn at its own
// proportions, centred.
Rect FitPreservingAspect(const Rect& rect, int pictureWidth, int pictureHeight);

void RegisterImage(TypeRegistry& registry);

}  // namespace engine
