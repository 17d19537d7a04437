#pragma once
// A text drawn inside its rectangle, wrapped at the rectangle's width.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

class TypeRegistry;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;  // pixels
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;

    // Width in pixels of one line of text at a font size. The drawer installs one from the real font's
    // metrics; until then an average glyph width of 0.55 × the font size is assumed.
    using LineMeasure = float (*)(std::string_view line, int fontSize);
    static void SetLineMeasure(LineMeasure measure);
    static float MeasureLine(std::string_view line, int fontSize);

    // Height of one line in pixels.
    float lineHeight() const;
    // The height the text needs when wrapped at `width` pixels (words kept whole where they fit).
    float PreferredHeight(float width) const;
    // The width of the longest line when nothing is wrapped.
    float preferredWidth() const;
};

void RegisterText(TypeRegistry& registry);

}  // namespace engine
