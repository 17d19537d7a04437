#pragma once
// A horizontal slider over [minValue, maxValue]. Changing its value, from a press or from code, raises
// onValueChanged with the new value; a value that ends up the same raises nothing.

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class TypeRegistry;

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  // values rounded to integers
    Event<float> onValueChanged;

    // The value, clamped to [minValue, maxValue] (and rounded for whole numbers) as of now.
    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { value_ = value; }
    // The value as a fraction of the range: 0 at minValue, 1 at maxValue (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    // Sets the value from where the pointer is across the slider's rectangle.
    void OnPointerDown(Vec2 pixel) override;
    void Step(int direction) override { SetNormalizedValue(normalizedValue() + 0.1f * static_cast<float>(direction)); }

private:
    float Constrain(float value) const;
    float value_ = 0.0f;
};

void RegisterSlider(TypeRegistry& registry);

}  // namespace engine
