#include "engine/input/touch/TouchTypes.h"

#include "engine/input/touch/TouchJoystick.h"
#include "engine/input/touch/TouchLookPad.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterTouchTypes(TypeRegistry& registry) {
    registry.Add<TouchJoystick>("TouchJoystick")
        .Field("movementRange", &TouchJoystick::movementRange)
        .Field("horizontalAxis", &TouchJoystick::horizontalAxis)
        .Field("verticalAxis", &TouchJoystick::verticalAxis)
        .Field("knob", &TouchJoystick::knob);
    registry.Add<TouchLookPad>("TouchLookPad")
        .Field("sensitivity", &TouchLookPad::sensitivity)
        .Field("horizontalAxis", &TouchLookPad::horizontalAxis)
        .Field("verticalAxis", &TouchLookPad::verticalAxis);
}

}  // namespace engine
