/*
 * Collects label calls into a buffer that the first call of a new frame, whether it writes or
 * reads, rewinds, so nobody has to clear it.
 */
#include "engine/ui/GUI.h"

#include "engine/scene/Time.h"

namespace engine {

void GUI::ForgetEarlierFrames() {
    if (frame_ == Time::frameCount()) return;
    frame_ = Time::frameCount();
    // Only the count is reset: the entries stay, and their strings keep their capacity.
    count_ = 0;
}

void GUI::Label(const Rect& position, std::string_view text) {
    ForgetEarlierFrames();
    if (count_ == static_cast<int>(calls_.size())) calls_.emplace_back();
    LabelCall& call = calls_[static_cast<std::size_t>(count_++)];
    call.position = position;
    call.text.assign(text);
    call.color = color;
    call.fontSize = fontSize;
}

const LabelCall* GUI::labels() {
    ForgetEarlierFrames();
    return calls_.data();
}

int GUI::labelCount() {
    ForgetEarlierFrames();
    return count_;
}

}  // namespace engine
