/*
 * Passes one registry to each UI component's own registration function in turn, so a single call
 * adds them together. A new component needs its call added here, or this function leaves it out of
 * the registry.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    RegisterRectTransform(registry);
    RegisterImage(registry);
    RegisterText(registry);
    RegisterButton(registry);
    RegisterToggle(registry);
    RegisterSlider(registry);
    RegisterCanvasGroup(registry);
    RegisterCanvas(registry);
    RegisterContentSizeFitter(registry);
    RegisterCanvasScaler(registry);
}

}  // namespace engine
