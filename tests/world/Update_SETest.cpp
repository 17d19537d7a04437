// Key-placement places: who counts, the Lion (also without a key to reveal), the Gargoyle's two items,
// its count kept across a restart, its move 2 s later at 1 unit per second and its exact restore, and
// the Prisoner's approach counting, note region, serving distance, shakes and bangs.

#include "world/Update_SE.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"
#include "tests/world/WorldFixture.h"

namespace {

using engine::Vec3;
using Type = game::Update_SE::Type;

// Approaches run along z: the body waits at z 20 and is put near the place at z 32. The target at
// z 37 is 5 units further on, so the gargoyle's move at 1 unit per second takes just under 5 s.
constexpr Vec3 kPlace{14.0f, 1.0f, 32.0f};
constexpr Vec3 kAway{14.0f, 1.0f, 20.0f};
constexpr Vec3 kGargoyleTarget{14.0f, 1.0f, 37.0f};
constexpr const char* kKeyName = "Meat";

// The pointers below refer to objects of the current scene. Restart runs the builder again and so
// renews them, whereas a reference a test took itself, such as a transform, goes stale.
class Update_SETest : public world_test::WorldFixture {
protected:
    // The rig, the place of `type` with two inactive children, its reveals and targets, two items of
    // the accepted name and another item aside.
    void BuildPlace(Type type, const std::function<void(game::Update_SE&)>& configure = {}) {
        // The fixture keeps this builder and Restart runs it after BuildPlace has returned. Hence
        // type and configure are captured by value; by reference they would dangle.
        Build(kAway, [=, this](engine::Scene& s) {
            auto& object = s.CreateObject("Place");
            object.transform().SetPosition(kPlace);
            testing_support::AddBox(object, Vec3(12.0f, 2.0f, 12.0f)).isTrigger = true;
            // Added after the trigger and kept in a pointer, because the tests expect GetComponent
            // on the place to yield the trigger box, the one that serving the prisoner switches
            // off.
            solid = &testing_support::AddBox(object, Vec3(1.0f, 2.0f, 0.2f));
            place = &object.AddComponent<game::Update_SE>();
            place->saveId = "place done";
            place->type = type;
            place->keyName = kKeyName;
            // Children start inactive, so an active one proves the place switched it on. The tests
            // look at indices 1 and 2 and assert nothing about child 0.
            for (int i = 0; i < 3; ++i) {
                child[i] = &s.CreateObject("Child " + std::to_string(i), &object.transform());
                child[i]->SetActive(false);
            }
            auto& sounds = s.CreateObject("Place Sounds");
            place->placeKeySound = testing_support::AddSound(sounds);
            place->lionSound = testing_support::AddSound(sounds);
            place->gargoyleSound = testing_support::AddSound(sounds);
            place->gargoyleSound->loop = true;
            place->gargoyleSound2 = testing_support::AddSound(sounds);
            place->doorBangSound = testing_support::AddSound(sounds);
            // Switched off before the Find calls below, which therefore have to find inactive
            // objects too.
            for (const char* name : {"Revealed Key", "Ladder Reveal", "Meat Note"}) {
                s.CreateObject(name).SetActive(false);
            }
            place->lionRevealKey = s.Find("Revealed Key");
            place->ladderReveal = s.Find("Ladder Reveal");
            place->meatNoteReveal = s.Find("Meat Note");
            auto& target = s.CreateObject("Gargoyle Target");
            target.transform().SetPosition(kGargoyleTarget);
            place->gargoyleTarget = target;
            place->shakeDuration = 10.0f;
            place->shakeIntervalRange = {0.1f, 0.2f};
            place->shakeSpeed = 0.2f;
            for (int i = 0; i < 2; ++i) {
                item[i] = &rig.AddItem(s, kKeyName, {0.0f, 5.0f, 0.0f - i});
                // Fixed ids give the rebuilt items the same store keys, so what was saved about
                // them before a Restart applies again.
                item[i]->id = "item " + std::to_string(i) + " used";
                item[i]->id2 = "item " + std::to_string(i) + " carried";
                item[i]->rb->useGravity = false;
            }
            spoon = &rig.AddItem(s, "Rusty Spoon", {0.0f, 5.0f, -3.0f});
            spoon->rb->useGravity = false;
            // Runs last so that a test can override anything set above. An empty function is
            // skipped, since calling one throws.
            if (configure) configure(*place);
        });
    }
    // Walks in from away, holding `carried` (or nothing), to `distance` in front of the place.
    void Approach(game::HeldItem* carried, float distance = 2.0f, Vec3 at = {}) {
        // Leaving first makes each call a fresh entry, even when the body already stands in the
        // trigger. The item is in hand before the body arrives, so that the entry finds it there.
        WalkTo(kAway);
        if (carried) Hold(*carried);
        // A point equal to Vec3() counts as not given and the distance applies: 2 gives z 32 - 2 =
        // 30. When a point is given, the distance is ignored.
        WalkTo(at == Vec3() ? kPlace - Vec3(0.0f, 0.0f, distance) : at);
    }
    // Reads the store and not the component's activated flag, so it shows that completion was
    // saved.
    bool Done() const { return engine::Store::GetInt(place->saveId, 0) == 1; }
    engine::GameObject& Object(const char* name) { return *scene().Find(name); }

    game::Update_SE* place = nullptr;
    engine::BoxCollider* solid = nullptr;
    engine::GameObject* child[3] = {};
    game::HeldItem* item[2] = {};
    game::HeldItem* spoon = nullptr;
};

TEST_F(Update_SETest, ABodyNotTaggedPlayerOrAnyEntryAfterCompletionChangesNothing) {
    BuildPlace(Type::Lion);
    // The right item with the wrong tag comes first, so the tag alone is what holds completion
    // back.
    rig.body->tag = "Untagged";
    Approach(item[0]);
    EXPECT_FALSE(Done());
    EXPECT_EQ(rig.player->heldItem.get(), item[0]);

    rig.body->tag = "Player";
    Approach(item[0]);
    ASSERT_TRUE(Done());
    // Silences the real completion, so a sound playing after the next entry would mean it was
    // started again.
    place->lionSound->Stop();
    Approach(item[1]);
    EXPECT_EQ(rig.player->heldItem.get(), item[1]);
    EXPECT_FALSE(place->lionSound->isPlaying());
}

TEST_F(Update_SETest, ALionCompletesWithTheMatchingItemInOneEntryAndNotWithAnother) {
    BuildPlace(Type::Lion);
    Approach(spoon);
    EXPECT_FALSE(Done());
    EXPECT_FALSE(child[1]->activeSelf());

    Approach(item[0]);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(place->activated);
    EXPECT_TRUE(child[1]->activeSelf());
    EXPECT_TRUE(Object("Revealed Key").activeSelf());
    EXPECT_TRUE(place->placeKeySound->isPlaying());
    EXPECT_TRUE(place->lionSound->isPlaying());
    EXPECT_EQ(engine::Store::GetInt("item 0 used", 0), 1);
    EXPECT_EQ(rig.player->heldItem.get(), nullptr);

    // Restoring brings back the flag and the objects but stays silent.
    Restart();
    EXPECT_TRUE(place->activated);
    EXPECT_TRUE(child[1]->activeSelf());
    EXPECT_TRUE(Object("Revealed Key").activeSelf());
    EXPECT_FALSE(place->lionSound->isPlaying());
}

TEST_F(Update_SETest, ALionWithoutAKeyToRevealStillCompletesAndRestores) {
    // Restart applies this configure again, so restoring meets the null reveal key as well.
    const auto withoutRevealKey = [](game::Update_SE& lion) { lion.lionRevealKey = nullptr; };
    BuildPlace(Type::Lion, withoutRevealKey);
    Approach(item[0]);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(child[1]->activeSelf());
    EXPECT_TRUE(place->lionSound->isPlaying());
    Restart();
    EXPECT_TRUE(place->activated);
    EXPECT_TRUE(child[1]->activeSelf());
}

TEST_F(Update_SETest, AGargoyleTakesTwoItemsThenMovesAfterTwoSecondsAtOneUnitPerSecond) {
    BuildPlace(Type::Gargoyle);
    Approach(item[0]);
    EXPECT_TRUE(child[1]->activeSelf());
    EXPECT_FALSE(child[2]->activeSelf());
    EXPECT_FALSE(Done());
    EXPECT_TRUE(place->placeKeySound->isPlaying());

    Approach(item[1]);
    ASSERT_TRUE(Done());
    EXPECT_TRUE(child[2]->activeSelf());
    EXPECT_TRUE(place->gargoyleSound->isPlaying());
    EXPECT_TRUE(place->gargoyleSound2->isPlaying());
    // Read once the frames of the entry have run, not at the completion itself; the check below
    // allows one and a half frames either way.
    const double completedAt = engine::Time::sceneTimeExact();
    engine::Transform& gargoyle = place->transform();
    FramesUntil([&] { return gargoyle.position() != kPlace; });
    EXPECT_NEAR(engine::Time::sceneTimeExact() - completedAt, 2.0, 1.5 * kDt);
    EXPECT_NEAR(glm::distance(gargoyle.position(), kPlace), kDt, 1e-4f);

    Vec3 last = gargoyle.position();
    // The 2 s wait and about 4.9 s of travel end near 6.9 s. The 10 s limit keeps a sound that
    // does not stop from hanging the test.
    while (place->gargoyleSound->isPlaying() && engine::Time::sceneTimeExact() - completedAt < 10.0) {
        Frames(1);
        const float step = glm::distance(gargoyle.position(), last);
        // The frame in which the sound stops is left out, because it need not contain a full step.
        if (place->gargoyleSound->isPlaying()) {
            ASSERT_NEAR(step, kDt, 1e-4f);
        }
        last = gargoyle.position();
    }
    EXPECT_FALSE(place->gargoyleSound->isPlaying());
    // Together the two bounds say that the move ends on the first step to come within 0.1 of the
    // target: one step earlier it was still farther away than that.
    EXPECT_LE(glm::distance(gargoyle.position(), kGargoyleTarget), 0.1f);
    EXPECT_GT(glm::distance(gargoyle.position(), kGargoyleTarget), 0.1f - kDt);

    Restart();
    // A restored gargoyle stands exactly on the target, not up to 0.1 short as after the live
    // move.
    EXPECT_EQ(place->transform().position(), kGargoyleTarget);
    EXPECT_TRUE(child[1]->activeSelf());
    EXPECT_TRUE(child[2]->activeSelf());
    Frames(150);
    EXPECT_EQ(place->transform().position(), kGargoyleTarget);
    EXPECT_FALSE(place->gargoyleSound->isPlaying());
    EXPECT_FALSE(place->gargoyleSound2->isPlaying());
}

TEST_F(Update_SETest, AGargoyleKeepsItsFirstItemAcrossARestartAndCompletesWithTheSecond) {
    BuildPlace(Type::Gargoyle);
    Approach(item[0]);
    ASSERT_TRUE(child[1]->activeSelf());

    Restart();
    // The scene is new, so the count of 1 has to come from the store. item[1] now points to the
    // rebuilt item.
    EXPECT_EQ(place->collisionCount, 1);
    EXPECT_TRUE(child[1]->activeSelf());
    EXPECT_FALSE(child[2]->activeSelf());
    EXPECT_FALSE(place->activated);
    Approach(item[1]);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(child[2]->activeSelf());
    EXPECT_TRUE(place->gargoyleSound2->isPlaying());
}

TEST_F(Update_SETest, ThePrisonersDoorShakesOnTheSecondAndFourthApproach) {
    // Each bout is over before the next approach, so a door left at yaw 0 shows whether one started.
    BuildPlace(Type::Prisoner, [](game::Update_SE& prisoner) { prisoner.shakeDuration = 3 * kDt; });
    engine::Transform& door = place->transform();
    // Each approach without the item adds one; the second starts a shake and sets the count back
    // to 0, hence 1, 0, 1, 0.
    const int expectedCount[] = {1, 0, 1, 0};
    for (int approach = 0; approach < 4; ++approach) {
        door.SetEulerAngles({0.0f, 0.0f, 0.0f});
        Approach(nullptr, 5.0f);
        EXPECT_EQ(place->collisionCount, expectedCount[approach]) << "approach " << approach + 1;
        const float yaw = door.eulerAngles().y;
        if (expectedCount[approach] == 0) {
            // A shaking door stands at 90 degrees plus a random part of up to one degree; the
            // small allowance below 90 is for rounding in the angle conversion.
            EXPECT_GE(yaw, 90.0f - 1e-3f) << "approach " << approach + 1;
            EXPECT_LE(yaw, 91.0f) << "approach " << approach + 1;
        } else {
            EXPECT_EQ(yaw, 0.0f) << "approach " << approach + 1;
        }
    }
    EXPECT_FALSE(Done());
}

struct RegionCase {
    Vec3 from;
    bool revealsNote;
};
void PrintTo(const RegionCase& c, std::ostream* os) { *os << "approach from " << c.from.x << ", " << c.from.z; }

class Update_SERegionTest : public Update_SETest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(Update_SERegionTest, RevealsTheNoteOnlyFromBeyondBothBoundsStrictly) {
    BuildPlace(Type::Prisoner);
    Approach(nullptr, 0.0f, GetParam().from);
    EXPECT_EQ(Object("Meat Note").activeSelf(), GetParam().revealsNote);
    Approach(nullptr, 5.0f);  // from outside the region: the note is never hidden again
    EXPECT_EQ(Object("Meat Note").activeSelf(), GetParam().revealsNote);
}

// The bounds are the place's own x 14 and z 32. Each of the first two points lies exactly on one
// bound and past the other, so comparing with >= would wrongly reveal the note there.
INSTANTIATE_TEST_SUITE_P(Positions, Update_SERegionTest,
                         ::testing::Values(RegionCase{{14.0f, 1.0f, 32.1f}, false},
                                           RegionCase{{14.1f, 1.0f, 32.0f}, false},
                                           RegionCase{{14.1f, 1.0f, 32.1f}, true},
                                           RegionCase{{17.0f, 1.0f, 35.0f}, true}));

struct Serving {
    float distance;
    bool served;
};
void PrintTo(const Serving& s, std::ostream* os) { *os << "the item at " << s.distance; }

class Update_SEServingTest : public Update_SETest, public ::testing::WithParamInterface<Serving> {};

TEST_P(Update_SEServingTest, TheItemServesOnlyFromCloserThanThreeAndAHalfElseItCountsTwice) {
    BuildPlace(Type::Prisoner);
    Approach(nullptr, 5.0f);  // one approach without the item: a shake is one approach away
    // Zeroed so that the yaw tells the outcomes apart: 0 means no shake turned the door, 90 or
    // more that one did.
    place->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    Approach(item[0], GetParam().distance);
    EXPECT_EQ(Done(), GetParam().served);
    EXPECT_EQ(Object("Ladder Reveal").activeSelf(), GetParam().served);
    if (GetParam().served) {
        EXPECT_EQ(rig.player->heldItem.get(), nullptr);
        EXPECT_EQ(place->transform().eulerAngles().y, 0.0f);  // no shake started
        // This approach ends at z 28.6, short of the note region, which begins beyond z 32.
        EXPECT_FALSE(Object("Meat Note").activeSelf());
        EXPECT_FALSE(place->gameObject().GetComponent<engine::BoxCollider>()->isEnabled());
        EXPECT_TRUE(solid->isEnabled());
    } else {
        EXPECT_EQ(rig.player->heldItem.get(), item[0]);
        EXPECT_EQ(place->collisionCount, 0);  // counted twice: the shake started and reset it
        EXPECT_GE(place->transform().eulerAngles().y, 90.0f - 1e-3f);
    }
}

// 3.5 is the bound itself. 32 - 3.5 = 28.5 is exact in a float, so the second case really tests
// that the comparison is strict.
INSTANTIATE_TEST_SUITE_P(Distances, Update_SEServingTest,
                         ::testing::Values(Serving{3.4f, true}, Serving{3.5f, false}));

TEST_F(Update_SETest, ServingStopsARunningShakeWhereItIs) {
    BuildPlace(Type::Prisoner);
    Approach(nullptr, 5.0f);
    Approach(nullptr, 5.0f);
    Frames(20);
    Approach(item[0], 3.0f);
    ASSERT_TRUE(Done());
    // Taken right after serving. With a new target due every 0.1 to 0.2 s, a shake still running
    // would change the yaw during the frames below; the door is not turned back to 0 either.
    const float yaw = place->transform().eulerAngles().y;
    const int bangs = place->doorBangSound->oneShotsStarted();
    Frames(120);
    EXPECT_EQ(place->transform().eulerAngles().y, yaw);
    EXPECT_EQ(place->doorBangSound->oneShotsStarted(), bangs);

    Restart();
    EXPECT_TRUE(place->activated);
    EXPECT_TRUE(Object("Ladder Reveal").activeSelf());
    EXPECT_FALSE(place->gameObject().GetComponent<engine::BoxCollider>()->isEnabled());
    EXPECT_TRUE(solid->isEnabled());
    EXPECT_EQ(place->transform().eulerAngles().y, 0.0f);  // at its scene rotation, not shaking
}

// With a new target every frame, the bangs are exactly the replaced targets beyond base + 0.75, for the
// draws the seeded random source gives the shake.
TEST_F(Update_SETest, AShakeBangsOnlyForReplacedTargetsBeyondThreeQuartersOfADegree) {
    constexpr std::uint64_t kSeed = 11;
    constexpr float kDuration = 1.0f;
    BuildPlace(Type::Prisoner, [](game::Update_SE& prisoner) {
        prisoner.shakeDuration = kDuration;
        prisoner.shakeIntervalRange = {0.0f, 0.0f};
    });
    Approach(nullptr, 5.0f);

    // The prediction draws from the same seed as the shake and in the same order: a target, then
    // an interval.
    engine::Random::InitState(kSeed);
    const float base = engine::EulerAngles(engine::Euler(0.0f, 90.0f, 0.0f)).y;
    int passes = 0;
    // Adds up kDt in float instead of dividing, since rounding in the sum can decide whether one
    // more pass fits before kDuration.
    for (float t = 0.0f; t < kDuration; t += kDt) ++passes;
    int expectedBangs = 0;
    float target = base + engine::Random::value();
    // The result is not needed; the call keeps the sequence of draws in step with the shake, and
    // without it the later targets would differ.
    engine::Random::Range(0.0f, 0.0f);
    for (int pass = 0; pass < passes; ++pass) {
        // Judged before it is replaced, so the first target counts and the one drawn in the last
        // pass does not. A draw of 0.8 adds a bang, one of 0.7 does not.
        expectedBangs += target > base + 0.75f ? 1 : 0;
        target = base + engine::Random::value();
        engine::Random::Range(0.0f, 0.0f);
    }
    // The seed has to give targets on both sides of the threshold; otherwise the final comparison
    // would say nothing about it.
    ASSERT_GT(expectedBangs, 0);
    ASSERT_LT(expectedBangs, passes);

    // Seeded again just before the approach that starts the shake. Another draw in between would
    // shift the targets away from the prediction.
    engine::Random::InitState(kSeed);
    Approach(nullptr, 5.0f);
    // Ten frames beyond the duration let the shake finish, so that no bang is missed.
    Frames(static_cast<int>(kDuration / kDt) + 10);
    EXPECT_EQ(place->doorBangSound->oneShotsStarted(), expectedBangs);
}

}  // namespace
