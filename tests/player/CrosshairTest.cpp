// The crosshair at the centre of the screen: shown only while the pointer is captured, and marked usable
// exactly when a click at the centre would take or activate something within reach. Real camera ray and
// physics through the player rig.

#include "player/Crosshair.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "player/Interactable.h"
#include "tests/player/PlayerFixture.h"

namespace {

using engine::Vec3;

constexpr Vec3 kBody{0.0f, 1.0f, 0.0f};

class CrosshairTest : public testing_support::PlayerFixture {
protected:
    // The rig, a crosshair and what `ahead` puts before the camera; then one frame.
    void BuildWithAhead(const std::function<void(engine::Scene&)>& ahead) {
        BuildWith(kBody, [&](engine::Scene& s) {
            auto& mark = s.CreateObject("Crosshair");
            image = &mark.AddComponent<engine::Image>();
            crosshair = &mark.AddComponent<game::Crosshair>();
            crosshair->image = *image;
            crosshair->player = *rig.player;
            ahead(s);
        });
    }

    engine::Image* image = nullptr;
    game::Crosshair* crosshair = nullptr;
};

TEST_F(CrosshairTest, MarksWhatAClickAtTheCentreWouldUse) {
    struct Case {
        const char* name;
        float distance;  // of the thing's centre ahead of the camera
        bool item;       // a held item, else a plain box
        bool interactable;
        bool letterOpen;
        bool usable;
    };
    const Case cases[] = {
        {"an item within reach", 2.0f, true, false, false, true},
        {"an item beyond reach", 3.5f, true, false, false, false},
        {"an interactable within reach", 2.0f, false, true, false, true},
        {"a plain box within reach", 2.0f, false, false, false, false},
        {"an item while a letter is open", 2.0f, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildWithAhead([&](engine::Scene& s) {
            const Vec3 where = kBody + Vec3(0.0f, 0.0f, c.distance);
            if (c.item) {
                rig.AddItem(s, "Thing", where);
                return;
            }
            auto& box = s.CreateObject("Thing");
            box.transform().SetPosition(where);
            testing_support::AddBox(box, Vec3(0.2f));
            if (c.interactable) box.AddComponent<game::Interactable>();
        });
        rig.letterView->SetActive(c.letterOpen);
        engine::Input::SetPointerCaptured(true);
        Frames(1);
        EXPECT_TRUE(image->isEnabled());
        EXPECT_EQ(image->color, c.usable ? crosshair->usableColor : crosshair->idleColor);
    }
}

TEST_F(CrosshairTest, HiddenWhileThePointerIsFree) {
    BuildWithAhead([&](engine::Scene& s) { rig.AddItem(s, "Thing", kBody + Vec3(0.0f, 0.0f, 2.0f)); });
    engine::Input::SetPointerCaptured(true);
    Frames(1);
    ASSERT_TRUE(image->isEnabled());
    engine::Input::SetPointerCaptured(false);
    Frames(1);
    EXPECT_FALSE(image->isEnabled());
}

}  // namespace
