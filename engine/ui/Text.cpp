#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/GraphicType.h"

namespace engine {
namespace {

constexpr float kAverageGlyphWidth = 0.55f;  // of the font size
constexpr float kLineHeight = 1.15f;         // of the font size

// Code points of UTF-8 text: bytes that do not continue a sequence.
int CodePoints(std::string_view text) {
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

float EstimateLine(std::string_view line, int fontSize) {
    return static_cast<float>(CodePoints(line)) * kAverageGlyphWidth * static_cast<float>(fontSize);
}

Text::LineMeasure measureLine = EstimateLine;

// Lines that `paragraph` (no line breaks) takes when wrapped at `width`: words are moved to the next line
// when they do not fit; a word longer than the width stays on a line of its own.
int WrappedLines(std::string_view paragraph, float width, int fontSize) {
    int lines = 1;
    std::size_t lineStart = 0;
    std::size_t wordStart = paragraph.find_first_not_of(' ');
    while (wordStart != std::string_view::npos) {
        const std::size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
        const bool lineHasWords = paragraph.find_first_not_of(' ', lineStart) < wordStart;
        if (lineHasWords && measureLine(paragraph.substr(lineStart, wordEnd - lineStart), fontSize) > width) {
            ++lines;
            lineStart = wordStart;
        }
        wordStart = paragraph.find_first_not_of(' ', wordEnd);
    }
    return lines;
}

// Calls `visit(paragraph)` for each line of `text` split at '\n'.
template <class Visit>
void ForEachParagraph(std::string_view text, Visit visit) {
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace

void Text::SetLineMeasure(LineMeasure measure) {
    measureLine = measure ? measure : EstimateLine;
}

float Text::MeasureLine(std::string_view line, int fontSize) {
    return measureLine(line, fontSize);
}

float Text::lineHeight() const {
    return static_cast<float>(fontSize) * kLineHeight * lineSpacing;
}

float Text::PreferredHeight(float width) const {
    if (text.empty()) return 0.0f;
    int lines = 0;
    ForEachParagraph(text,
                     [&](std::string_view paragraph) { lines += WrappedLines(paragraph, width, fontSize); });
    return static_cast<float>(lines) * lineHeight();
}

float Text::preferredWidth() const {
    float widest = 0.0f;
    ForEachParagraph(text,
                     [&](std::string_view line) { widest = std::max(widest, measureLine(line, fontSize)); });
    return widest;
}

void RegisterText(TypeRegistry& registry) {
    auto text = registry.Add<Text>("Text");
    AddGraphicFields(text);
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Enum("alignment", &Text::alignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}});
}

}  // namespace engine
