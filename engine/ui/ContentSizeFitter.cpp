#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void ContentSizeFitter::Apply() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    const auto* text = gameObject().GetComponent<Text>();
    if (!rect || !text) return;
    // The size is the anchors' span plus the size delta, so the delta is what the text needs beyond the span.
    const Vec2 span = rect->parentScreenRect().size() * (rect->anchorMax - rect->anchorMin);
    if (horizontalFit == FitMode::PreferredSize) rect->sizeDelta.x = text->preferredWidth() - span.x;
    if (verticalFit == FitMode::PreferredSize) {
        rect->sizeDelta.y = text->PreferredHeight(rect->screenRect().width) - span.y;
    }
}

}  // namespace engine
