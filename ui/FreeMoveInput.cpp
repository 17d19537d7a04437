/*
 * On the frame of a press, picks the control set in use, gives each of its two areas a half of the
 * screen, and moves the one on the pressed side under the pointer. The set is chosen from
 * MainMenu::rightLeft at each press, so a change made in the pause menu counts from the next one.
 * The areas of the chosen set must be assigned in the scene, as they are used without a null test.
 */
#include "ui/FreeMoveInput.h"

#include "core/MainMenu.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float kMiddle = 0.5f;

float ViewportX(engine::Vec2 pixel) {
    return engine::Camera::ScreenToViewportPoint(pixel).x;
}

}  // namespace

void FreeMoveInput::PlacePivotAt(engine::RectTransform& area, engine::Vec2 pixel) {
    const engine::Rect onScreen = area.screenRect();
    // The pivot is a fraction of the area's size. An area with its minimum at (100, 50), size
    // (200, 200) and pivot (0.5, 0.5) has its pivot at (200, 150); a press at (300, 150) with
    // scale factor 2 adds (50, 0) to the anchored position.
    const engine::Vec2 pivotPixel = onScreen.min() + onScreen.size() * area.pivot;
    // The anchored position is in the area's layout units.
    area.SetAnchoredPosition(area.anchoredPosition() + (pixel - pivotPixel) / area.scaleFactor());
}

void FreeMoveInput::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || !engine::Camera::main()) return;
    const engine::Vec2 pixel(engine::Input::mousePosition());
    engine::RectTransform* leftHalf = nullptr;
    engine::RectTransform* rightHalf = nullptr;
    if (MainMenu::rightLeft) {
        // The right set follows the finger only while its areas show through all their parents.
        if (!moveInputRight->gameObject().activeInHierarchy() ||
            !lookInputRight->gameObject().activeInHierarchy()) {
            return;
        }
        leftHalf = moveInputRight.get();
        rightHalf = lookInputRight.get();
    } else {
        // The left set needs only its areas' own flags.
        if (!moveInputLeft->gameObject().activeSelf() || !lookInputLeft->gameObject().activeSelf()) return;
        leftHalf = lookInputLeft.get();
        rightHalf = moveInputLeft.get();
    }
    // Both comparisons are strict, so a press exactly on the middle moves neither area.
    if (ViewportX(pixel) < kMiddle) PlacePivotAt(*leftHalf, pixel);
    if (ViewportX(pixel) > kMiddle) PlacePivotAt(*rightHalf, pixel);
}

void RegisterFreeMoveInput(engine::TypeRegistry& registry) {
    registry.Add<FreeMoveInput>("FreeMoveInput")
        .Field("moveInputRight", &FreeMoveInput::moveInputRight)
        .Field("lookInputRight", &FreeMoveInput::lookInputRight)
        .Field("moveInputLeft", &FreeMoveInput::moveInputLeft)
        .Field("lookInputLeft", &FreeMoveInput::lookInputLeft);
}

}  // namespace game
