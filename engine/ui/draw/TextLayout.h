#pragma once
// Breaks a text into the lines drawn inside a width: at line breaks, and between words where the next
// word would not fit. A word wider than the whole width gets a line of its own.

#include <string_view>
#include <vector>

namespace engine {

using LineWidth = float (*)(std::string_view line, int fontSize);

// Fills `lines` (cleared first, its capacity reused) with views into `text`.
void BreakLines(std::string_view text, float width, int fontSize, LineWidth measure,
                std::vector<std::string_view>& lines);

}  // namespace engine
