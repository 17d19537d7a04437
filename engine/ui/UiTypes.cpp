#include "engine/ui/UiTypes.h"

#include <filesystem>

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

std::string LoadSprite(Image& image, const AssetFile& file) {
    if (!std::filesystem::is_regular_file(file.path)) return file.path.string() + ": no such image file";
    image.sprite = file.relative;
    image.spriteFile = file.path;
    return "";
}

template <class T>
void AddGraphicFields(TypeBuilder<T>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void AddFitMode(TypeBuilder<ContentSizeFitter>& type, std::string name, FitMode ContentSizeFitter::*member) {
    type.Enum(std::move(name), member,
              {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
}

}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);

    auto image = registry.Add<Image>("Image");
    AddGraphicFields(image);
    image.Asset(
        "sprite", [](const Image& i) { return i.sprite; }, LoadSprite);

    auto text = registry.Add<Text>("Text");
    AddGraphicFields(text);
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Enum("alignment", &Text::alignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}});

    registry.Add<Button>("Button")
        .Field("interactable", &Selectable::interactable)
        .Event("onClick",
               [](Button& b, OperationCall call) {
                   b.onClick.AddListener([call = std::move(call)] { call(OperationArgument{}); });
               })
        .Operation("Click", &Button::Click);

    // A state set by the scene file is where the toggle starts, not a change: no event.
    registry.Add<Toggle>("Toggle")
        .Field("interactable", &Selectable::interactable)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Event("onValueChanged",
               [](Toggle& t, OperationCall call) {
                   t.onValueChanged.AddListener(
                       [call = std::move(call)](bool on) { call(OperationArgument{on}); });
               })
        .Operation("SetIsOn", &Toggle::SetIsOn);

    // The range comes before the value: fields are set in this order.
    registry.Add<Slider>("Slider")
        .Field("interactable", &Selectable::interactable)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Event("onValueChanged",
               [](Slider& s, OperationCall call) {
                   s.onValueChanged.AddListener(
                       [call = std::move(call)](float value) { call(OperationArgument{value}); });
               })
        .Operation("SetValue", &Slider::SetValue);

    registry.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Operation("SetAlpha", &CanvasGroup::SetAlpha);

    auto fitter = registry.Add<ContentSizeFitter>("ContentSizeFitter");
    AddFitMode(fitter, "horizontalFit", &ContentSizeFitter::horizontalFit);
    AddFitMode(fitter, "verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
