#include "engine/ui/ContentSizeFitter.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

void AddFitMode(TypeBuilder<ContentSizeFitter>& type, std::string name, FitMode ContentSizeFitter::*member) {
    type.Enum(std::move(name), member,
              {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
}

}  // namespace

void ContentSizeFitter::Apply() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    const auto* text = gameObject().GetComponent<Text>();
    if (!rect || !text) return;
    // The size is the anchors' span plus the size delta, so the delta is what the text needs beyond the span.
    // Both are in layout units, in which the font size is given too.
    const Vec2 span = rect->parentLayoutRect().size() * (rect->anchorMax - rect->anchorMin);
    if (horizontalFit == FitMode::PreferredSize) rect->sizeDelta.x = text->preferredWidth() - span.x;
    if (verticalFit == FitMode::PreferredSize) {
        rect->sizeDelta.y = text->PreferredHeight(rect->layoutRect().width) - span.y;
    }
}

void RegisterContentSizeFitter(TypeRegistry& registry) {
    auto fitter = registry.Add<ContentSizeFitter>("ContentSizeFitter");
    AddFitMode(fitter, "horizontalFit", &ContentSizeFitter::horizontalFit);
    AddFitMode(fitter, "verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
