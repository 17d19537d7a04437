/*
 * Keeps the caption switch as an integer in the store; any number but 1 reads as off.
 */
#include "core/CaptionSetting.h"

#include "core/SaveKeys.h"
#include "engine/store/Store.h"

namespace game {

bool CaptionSetting::On() {
    return engine::Store::GetInt(SaveKeys::kCaptions, 0) == 1;
}

void CaptionSetting::Set(bool on) {
    engine::Store::SetInt(SaveKeys::kCaptions, on ? 1 : 0);
}

}  // namespace game
