#pragma once
// Fades and gates a UI subtree together: its alpha multiplies every graphic below it; while not
// `interactable` the controls below ignore presses; while not `blocksRaycasts` presses pass through.

#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // read clamped to [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;

    // For bindings by name ("Letter View#CanvasGroup.SetAlpha(0)").
    void SetAlpha(float value) { alpha = value; }
};

void RegisterCanvasGroup(TypeRegistry& registry);

}  // namespace engine
