/*
 * Collects the debug shapes of one frame in static buffers. Submissions and reads alike first drop
 * whatever an earlier frame left, so whichever call comes first in a frame does the clearing. A
 * submission made while disabled returns before that step.
 */
#include "engine/render/DebugDraw.h"

#include "engine/scene/Time.h"

namespace engine {

void DebugDraw::ForgetEarlierFrames() {
    if (frame_ == Time::frameCount()) return;
    frame_ = Time::frameCount();
    lines_.clear();
    spheres_.clear();
    labelCount_ = 0;
}

void DebugDraw::Line(Vec3 from, Vec3 to, Color color) {
    if (!enabled) return;
    ForgetEarlierFrames();
    lines_.push_back({from, to, color});
}

void DebugDraw::WireSphere(Vec3 center, float radius, Color color) {
    if (!enabled) return;
    ForgetEarlierFrames();
    spheres_.push_back({center, radius, color});
}

void DebugDraw::Label(Vec3 point, std::string_view text, Color color) {
    if (!enabled) return;
    ForgetEarlierFrames();
    // Strings past labelCount_ stay allocated: after five labels last frame, this frame's second
    // label overwrites labels_[1] and nothing is appended.
    if (labelCount_ == labels_.size()) labels_.emplace_back();
    DebugLabel& label = labels_[labelCount_++];
    label.point = point;
    label.text.assign(text);
    label.color = color;
}

std::span<const DebugLine> DebugDraw::lines() {
    ForgetEarlierFrames();
    return lines_;
}

std::span<const DebugSphere> DebugDraw::spheres() {
    ForgetEarlierFrames();
    return spheres_;
}

std::span<const DebugLabel> DebugDraw::labels() {
    ForgetEarlierFrames();
    return {labels_.data(), labelCount_};
}

}  // namespace engine
