#pragma once
// The caption lines on screen: each captioned sound that starts while captions are on (CaptionSetting)
// shows its caption in the selected language for `duration` seconds, newest at the bottom, at most three
// at a time (a fourth pushes the oldest out). A sound already shown starts its time again instead of
// showing twice. The first enabled display in creation order is the one captions go to.

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class CaptionDisplay : public engine::Behaviour {
public:
    static constexpr int kMaxLines = 3;

    engine::Ref<engine::Text> text;  // receives the lines, one per row
    float duration = 4.0f;           // seconds each caption stays

    // The display captions go to, or nullptr.
    static CaptionDisplay* current();

    // Shows the caption of `key` in the selected language; an unknown key shows nothing.
    void Show(std::string_view key);
    // The lines shown, oldest first.
    int lineCount() const { return count_; }
    std::string_view line(int index) const { return lines_[static_cast<std::size_t>(index)].text; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Line {
        std::string_view key;
        std::string_view text;
        float timeLeft = 0.0f;
    };
    void RemoveLine(int index);
    void Rebuild();

    std::array<Line, kMaxLines> lines_{};
    int count_ = 0;
};

void RegisterCaptionDisplay(engine::TypeRegistry& registry);

}  // namespace game
