/*
 * Asks the interface first and the touch areas second, and folds both answers into one PressOwner.
 */
#include "engine/input/touch/PressRouter.h"

#include "engine/input/touch/TouchControl.h"
#include "engine/ui/UiPointer.h"

namespace engine {

PressOwner RoutePress(Vec2 pixel) {
    switch (UiPointerDown(pixel)) {
        case UiPress::TakenByControl:
            return PressOwner::Interface;
        case UiPress::OverGraphic:
            return PressOwner::GameWithoutLook;
        case UiPress::Missed:
            // Only a press that missed the whole interface goes on to the area test.
            break;
    }
    return TouchControl::AnyContains(pixel) ? PressOwner::GameWithoutLook : PressOwner::Game;
}

}  // namespace engine
