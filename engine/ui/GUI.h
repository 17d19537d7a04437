#pragma once
// Immediate-mode labels: a behaviour calls GUI::Label each frame it wants the text shown; the drawer
// reads labels() for the frame. Labels of earlier frames are forgotten. The buffers are reused, so a
// steady set of labels allocates nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

struct LabelCall {
    Rect position;  // pixels, origin bottom left
    std::string text;
    Color color = Color::White();
    int fontSize = 14;
};

class GUI {
public:
    static inline Color color = Color::White();
    static inline int fontSize = 14;

    static void Label(const Rect& position, std::string_view text);
    // Labels called in the current frame, in call order.
    static const LabelCall* labels();
    static int labelCount();

private:
    static void ForgetEarlierFrames();
    static inline std::vector<LabelCall> calls_;
    static inline int count_ = 0;
    static inline std::uint64_t frame_ = 0;
};

}  // namespace engine
