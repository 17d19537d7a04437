// Immediate labels last for the frame in which they were called.

#include "engine/scene/Time.h"
#include "engine/ui/GUI.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Behaviour.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GUI;

// Shows the frame count while `show`.
class FrameLabel : public engine::Behaviour {
public:
    bool show = true;
    void Update() override {
        // The label has to be issued again in each update; skipping the call is all it takes to
        // remove it.
        if (show) GUI::Label({10, 10, 200, 20}, "frame " + std::to_string(engine::Time::frameCount()));
        if (show) GUI::Label({10, 40, 200, 20}, "second");
    }
};

class GUITest : public testing_support::EngineFixture {};

TEST_F(GUITest, LabelsOfAFrameReplaceThoseOfTheLast) {
    FrameLabel* label = nullptr;
    Load([&](engine::Scene& s) { label = &s.CreateObject("Diagnostics").AddComponent<FrameLabel>(); });
    // Three updates issue six labels in all, yet two remain, and the text is the one from the
    // third frame.
    Frames(3);
    // Asserted, because the lines below index into the labels.
    ASSERT_EQ(GUI::labelCount(), 2);
    EXPECT_EQ(GUI::labels()[0].text, "frame 3");
    EXPECT_EQ(GUI::labels()[1].text, "second");
    EXPECT_EQ(GUI::labels()[1].position.y, 40.0f);

    label->show = false;
    Frames(1);
    EXPECT_EQ(GUI::labelCount(), 0);
}

TEST_F(GUITest, LabelsTakeTheCurrentColourAndSize) {
    // Colour and size are static settings copied into a label when it is issued. They are changed
    // back before the checks, so a label that looked them up later would show white and 14.
    GUI::color = {1, 0, 0, 1};
    GUI::fontSize = 30;
    GUI::Label({0, 0, 10, 10}, "red");
    GUI::color = engine::Color::White();
    GUI::fontSize = 14;
    ASSERT_EQ(GUI::labelCount(), 1);
    EXPECT_EQ(GUI::labels()[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(GUI::labels()[0].fontSize, 30);
}

}  // namespace
