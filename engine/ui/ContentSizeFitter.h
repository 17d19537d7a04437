#pragma once
// Sizes its element to the preferred size of the text on the same object, on each axis asked for.
// Applied after each LateUpdate and at once by LayoutRebuilder::ForceRebuildLayoutImmediate.

#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sets the size delta of the own RectTransform from the own Text's preferred size.
    void Apply();
    void LateUpdate() override { Apply(); }
};

void RegisterContentSizeFitter(TypeRegistry& registry);

}  // namespace engine
