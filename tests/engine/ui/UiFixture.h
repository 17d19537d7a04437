#pragma once
// A real engine on a 1000 x 500 screen with input reset, and helpers that build UI elements on rect
// transforms and press keys.

#include <utility>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

class UiFixture : public testing_support::EngineFixture {
protected:
    UiFixture() {
        engine::Screen::SetSize(1000, 500);
        engine::Input::Reset();
    }
    ~UiFixture() override {
        engine::Input::Reset();
        engine::Screen::SetSize(1280, 720);
    }

    // `frames` frames with `key` pressed in the first and held through the others, then let go.
    void PressKey(const char* key, int frames = 3) {
        Frames(frames, kDt, [key](int frame) {
            engine::Input::BeginFrame();
            if (frame == 0) engine::Input::PressKey(key);
        });
        engine::Input::ReleaseKey(key);
    }

    // An element with a rect transform placed by its anchors (bottom-left pinned unless given), size and
    // anchored position; a child of `parent` when given.
    static engine::RectTransform& Element(engine::Scene& scene, const char* name, engine::Vec2 position,
                                          engine::Vec2 size, engine::GameObject* parent = nullptr) {
        auto& object = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return rect;
    }
};

}  // namespace ui_test
