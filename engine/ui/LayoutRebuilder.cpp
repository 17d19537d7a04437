/*
 * Applies the enabled fitters of a subtree at once, in visiting order, so that a parent's new size
 * is in place before its children measure themselves against it.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    root.gameObject().VisitSubtree(false, [](const GameObject& object) {
        for (const auto& component : object.components()) {
            auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get());
            if (fitter && fitter->isEnabled()) fitter->Apply();
        }
        return true;
    });
}

}  // namespace engine
