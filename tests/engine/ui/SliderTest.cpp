// A slider keeps its value inside its range and raises its change event when the value changes.

#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Slider;

// The slider runs from -1 to 3, a range that neither starts at 0 nor is 1 long, so values and
// normalised values differ. Values are set from code, as a fraction or by a pointer position, and
// are clamped on the way in. What the change event passes on is collected in a list and compared
// with the changes made.
class SliderTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        Load([&](engine::Scene& s) {
            auto& rect = Element(s, "Volume", {100, 0}, {200, 20});
            slider = &rect.gameObject().AddComponent<Slider>();
        });
        // The range is set before the listener is added, so the list holds nothing from the setup
        // itself.
        slider->minValue = -1.0f;
        slider->maxValue = 3.0f;
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ValuesAreClampedAndNormalised) {
    struct Case {
        float set;
        bool wholeNumbers;
        float value;
        float normalized;
    };
    // The normalised value is (value + 1) / 4, so 0.4 gives 0.35. With whole numbers 1.6 becomes 2
    // first, and the fraction follows the rounded value: 0.75 and not 0.65.
    const Case cases[] = {
        {1.0f, false, 1.0f, 0.5f},  {-5.0f, false, -1.0f, 0.0f}, {7.0f, false, 3.0f, 1.0f},
        {0.4f, false, 0.4f, 0.35f}, {1.6f, true, 2.0f, 0.75f},   {9.0f, true, 3.0f, 1.0f},
    };
    for (const Case& c : cases) {
        slider->wholeNumbers = c.wholeNumbers;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << "set " << c.set;
        EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized) << "set " << c.set;
    }
    slider->wholeNumbers = false;
    // The way back: -1 + 0.25 * 4 = 0. A fraction above 1 ends at the maximum.
    slider->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->SetNormalizedValue(2.0f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST_F(SliderTest, EventsOnlyForValuesThatChange) {
    slider->SetValue(3.0f);
    slider->SetValue(10.0f);  // clamped to the same value
    slider->SetValue(3.0f);
    slider->SetValue(-1.0f);
    // A real change, from -1 to 2, that must leave the list alone; the value check below shows
    // that it took effect.
    slider->SetValueWithoutNotify(2.0f);
    EXPECT_EQ(heard, (std::vector<float>{3.0f, -1.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
}

TEST_F(SliderTest, APressSetsTheValueFromThePointerAcrossTheSlider) {
    // The slider covers x from 100 to 300, so 250 is 0.75 of the way and gives -1 + 0.75 * 4 = 2.
    // The handler is called directly, so a point outside the slider can be tried as well.
    slider->OnPointerDown({250, 10});  // three quarters of the way across
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    slider->OnPointerDown({400, 10});  // right of the slider
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(heard, (std::vector<float>{2.0f, 3.0f}));
}

// With equal ends the fraction would be 0 divided by 0; it has to come out as 0 and not as NaN.
TEST_F(SliderTest, AnEmptyRangeHasNormalisedValueZero) {
    slider->minValue = slider->maxValue = 2.0f;
    slider->SetValue(5.0f);
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
}

}  // namespace
