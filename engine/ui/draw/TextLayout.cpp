/*
 * Splits text into paragraphs at '\n', then fills each line with as many whole words as fit,
 * measuring the whole candidate line each time. The results point into the caller's text and must
 * not outlive it.
 */
#include "engine/ui/draw/TextLayout.h"

namespace engine {
namespace {

void BreakParagraph(std::string_view paragraph, float width, int fontSize, LineWidth measure,
                    std::vector<std::string_view>& lines) {
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;  // end of the last word that fits on the current line
    std::size_t cursor = 0;
    while (cursor < paragraph.size()) {
        std::size_t wordEnd = paragraph.find(' ', cursor);
        if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
        const std::string_view candidate = paragraph.substr(lineStart, wordEnd - lineStart);
        // True only once the line holds a word; without the first test, an overlong first word
        // would put an empty line before itself.
        if (lineEnd > lineStart && measure(candidate, fontSize) > width) {
            lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
            lineStart = cursor;
        }
        lineEnd = wordEnd;
        cursor = wordEnd + 1;
    }
    lines.push_back(paragraph.substr(lineStart, lineEnd > lineStart ? lineEnd - lineStart : 0));
}

}  // namespace

void BreakLines(std::string_view text, float width, int fontSize, LineWidth measure,
                std::vector<std::string_view>& lines) {
    lines.clear();
    std::size_t start = 0;
    // With <=, a trailing break still yields an empty last line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        BreakParagraph(text.substr(start, end - start), width, fontSize, measure, lines);
        start = end + 1;
    }
}

}  // namespace engine
