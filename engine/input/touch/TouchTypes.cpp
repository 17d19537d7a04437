/*
 * Puts the registration of these components behind one call, so the caller needs none of their
 * headers. TouchControl is abstract and has no entry of its own.
 */
#include "engine/input/touch/TouchTypes.h"

#include "engine/input/touch/ButtonShortcut.h"
#include "engine/input/touch/FocusNavigator.h"
#include "engine/input/touch/FreePointer.h"
#include "engine/input/touch/TouchJoystick.h"
#include "engine/input/touch/TouchLookPad.h"

namespace engine {

void RegisterTouchTypes(TypeRegistry& registry) {
    RegisterButtonShortcut(registry);
    RegisterFocusNavigator(registry);
    RegisterFreePointer(registry);
    RegisterTouchJoystick(registry);
    RegisterTouchLookPad(registry);
}

}  // namespace engine
