#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(Vec2) {
    Click();
}

}  // namespace engine
