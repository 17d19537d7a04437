/*
 * Holds a number within a range and tells listeners when it changes. A press becomes a fraction of
 * the rectangle's width, then a value in the range, and ends in SetValue, which constrains, stores
 * and notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Constrain(float v) const {
    // The bounds are ordered first because std::clamp requires low <= high, while a slider may run
    // from 10 down to 0.
    const float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(clamped) : clamped;
}

float Slider::value() const {
    // Constrained again on reading, since the public range fields can change after the value was
    // stored.
    return Constrain(value_);
}

void Slider::SetValue(float v) {
    const float before = value();
    value_ = Constrain(v);
    // The value is stored before the call, so a listener that reads the slider sees the new one;
    // setting an equal value calls nobody.
    if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    return range != 0.0f ? (value() - minValue) / range : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    // For a range of 10 to 20, a fraction of 0.25 gives 12.5, or 13 with whole numbers.
    SetValue(minValue + (maxValue - minValue) * Clamp01(fraction));
}

void Slider::OnPointerDown(Vec2 pixel) {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect onScreen = rect->screenRect();
    if (onScreen.width > 0.0f) SetNormalizedValue((pixel.x - onScreen.x) / onScreen.width);
}

void RegisterSlider(TypeRegistry& registry) {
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
}

}  // namespace engine
