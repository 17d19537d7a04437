#pragma once
// The on-screen captions of the game's sounds, by caption key, in the six languages of Translation.

#include <string_view>

#include "ui/Translation.h"

namespace game {

// The caption of `key` in `language`; empty for an unknown key or a language outside the six.
std::string_view CaptionText(std::string_view key, Translation::Language language);
// Whether `key` has captions.
bool IsCaptionKey(std::string_view key);

}  // namespace game
