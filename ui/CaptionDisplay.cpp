/*
 * Holds up to three timed lines in a fixed array, packed at the front with the oldest first, and
 * writes them as one string into the text. Show and Update change the array and then call Rebuild,
 * because RemoveLine leaves the visible text as it was. Enabling and disabling put the display
 * into, and take it out of, the list that current() reads.
 */
#include "ui/CaptionDisplay.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "ui/CaptionTexts.h"
#include "ui/Translation.h"

namespace game {

CaptionDisplay* CaptionDisplay::current() {
    const auto& displays = engine::EnabledInCreationOrder<CaptionDisplay>::list();
    return displays.empty() ? nullptr : displays.front();
}

void CaptionDisplay::Show(std::string_view key) {
    const std::string_view caption = CaptionText(key, Translation::language);
    if (caption.empty()) return;
    // The old line goes before the count is tested, so repeating a sound while three lines are up
    // pushes no other line out. Show keeps keys unique, so there is no second match to miss after
    // the shift.
    for (int i = 0; i < count_; ++i) {
        if (lines_[static_cast<std::size_t>(i)].key == key) RemoveLine(i);
    }
    if (count_ == kMaxLines) RemoveLine(0);
    // Only views are stored: the characters behind `key` must outlive the line.
    lines_[static_cast<std::size_t>(count_++)] = {key, caption, duration};
    Rebuild();
}

void CaptionDisplay::RemoveLine(int index) {
    for (int i = index; i + 1 < count_; ++i) lines_[static_cast<std::size_t>(i)] = lines_[static_cast<std::size_t>(i + 1)];
    --count_;
}

void CaptionDisplay::Rebuild() {
    if (!text) return;
    // Reuses the text's storage: a caption appearing or going costs no allocation once it has grown.
    std::string& shown = text->text;
    shown.clear();
    for (int i = 0; i < count_; ++i) {
        if (i > 0) shown += '\n';
        shown += lines_[static_cast<std::size_t>(i)].text;
    }
}

void CaptionDisplay::OnEnable() {
    engine::EnabledInCreationOrder<CaptionDisplay>::Add(*this);
}

void CaptionDisplay::OnDisable() {
    engine::EnabledInCreationOrder<CaptionDisplay>::Remove(*this);
    count_ = 0;
    Rebuild();
}

void CaptionDisplay::Update() {
    bool changed = false;
    for (int i = 0; i < count_;) {
        Line& line = lines_[static_cast<std::size_t>(i)];
        line.timeLeft -= engine::Time::deltaTime();
        if (line.timeLeft <= 0.0f) {
            // The next line has moved into slot i, so i stays; advancing here would skip that
            // line's countdown for this frame.
            RemoveLine(i);
            changed = true;
        } else {
            ++i;
        }
    }
    if (changed) Rebuild();
}

void RegisterCaptionDisplay(engine::TypeRegistry& registry) {
    registry.Add<CaptionDisplay>("CaptionDisplay")
        .Field("text", &CaptionDisplay::text)
        .Required()
        .Field("duration", &CaptionDisplay::duration)
        .ReadOnly("lineCount", &CaptionDisplay::lineCount);
}

}  // namespace game
