#pragma once
// A real engine on a 1000 x 500 screen, with helpers that build UI elements on rect transforms.

#include <utility>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

class UiFixture : public testing_support::EngineFixture {
protected:
    UiFixture() { engine::Screen::SetSize(1000, 500); }
    ~UiFixture() override { engine::Screen::SetSize(1280, 720); }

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
