// Held items: the restore step at creation (also across a restart on the same store file), following the
// hold point, the drop test, the throw's spin, the noise an impact makes and the monster it draws, and
// the carried flag written at a loss of focus.

#include "player/HeldItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/NoiseListener.h"
#include "core/SaveKeys.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Random.h"
#include "engine/store/Store.h"
#include "tests/player/PlayerFixture.h"

namespace {

using engine::Vec3;

// Takes items from lying to carried to released and checks what each state leaves in the physics
// body, the buttons and the store. SavedItem puts an item in the player's hand; DropItem,
// ForceDrop or Throw lets it go. An item restores itself from its two save ids when the scene is
// created, so the store has to be filled before Load. The noise tests hand a made-up collision to
// OnCollisionEnter, which fixes the impact speed exactly, apart from one that throws the item at a
// real wall.
constexpr Vec3 kBody{0.0f, 1.0f, 0.0f};

// The monster as an impact sees it: records where it was sent.
class ListeningMonster : public game::NoiseListener {
public:
    float hearingRadius = 10.0f;
    std::vector<Vec3> destinations;

    float HearingRadius() const override { return hearingRadius; }
    void NewDestination(Vec3 point) override { destinations.push_back(point); }
};

class HeldItemTest : public testing_support::PlayerFixture {
protected:
    void AddFloor(engine::Scene& s) {
        auto& floor = s.CreateObject("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        testing_support::AddBox(floor, Vec3(40.0f, 1.0f, 40.0f));
    }
    // The rig, a floor and one item lying at `position`.
    game::HeldItem& BuildWithItem(Vec3 position = {0.0f, 0.1f, 1.5f}) {
        BuildWith(kBody, [&](engine::Scene& s) {
            AddFloor(s);
            item = &rig.AddItem(s, "Key", position);
        });
        return *item;
    }
    // Puts the item in the player's hand and runs one frame, in which it joins the hold point and
    // makes its first turn toward it.
    void Carry(game::HeldItem& carried, float dt = kDt) {
        rig.player->SavedItem(carried);
        Frames(1, dt);
    }
    // Only the relative velocity is filled in; its length is the impact speed the item is judged
    // by.
    static engine::Collision ImpactAt(float relativeSpeed) {
        engine::Collision collision;
        collision.relativeVelocity = Vec3(0.0f, relativeSpeed, 0.0f);
        return collision;
    }

    game::HeldItem* item = nullptr;
};

// ---- restore at creation ----

struct Restore {
    const char* name;
    // 1 means used up, and it outranks the carried flag.
    int usedUp;   // under id
    int carried;  // under id2
    bool startingItem;
    int continued;  // under "continue"
    bool expectPresent;
    bool expectActive;
    bool expectInHand;
};
void PrintTo(const Restore& c, std::ostream* os) {
    *os << c.name;
}

class HeldItemRestoreTest : public HeldItemTest, public ::testing::WithParamInterface<Restore> {};

TEST_P(HeldItemRestoreTest, RestoresItselfFromItsSaveIdsAtCreation) {
    const Restore& c = GetParam();
    engine::Store::SetInt("Key used", c.usedUp);
    engine::Store::SetInt("Key carried", c.carried);
    engine::Store::SetInt(game::SaveKeys::kContinue, c.continued);
    Load([&](engine::Scene& s) {
        rig.Build(s, kBody);
        item = &rig.AddItem(s, "Key", {0.0f, 0.1f, 1.5f});
        // Set before the scene goes live, since the restore step already reads it.
        item->startingItem = c.startingItem;
    });
    EXPECT_FALSE(rig.dropButton->activeSelf()) << "a restore leaves the buttons as the scene has them";
    Frames(1);
    engine::GameObject* object = scene().Find("Key");
    ASSERT_EQ(object != nullptr, c.expectPresent);
    // A used-up item has been destroyed, so `item` must not be touched past this point.
    if (!object) return;
    EXPECT_EQ(object->activeSelf(), c.expectActive);
    EXPECT_EQ(rig.player->HeldItemID(), c.expectInHand ? "Key" : "");
    if (c.expectInHand) {
        // In the hand the item is kinematic with its collider off, so physics neither moves it nor
        // lets it collide with anything.
        EXPECT_TRUE(item->rb->isKinematic);
        EXPECT_FALSE(item->col->isEnabled());
        EXPECT_EQ(item->transform().position(), rig.holdPoint->position());
    }
}

// The first row has both flags set and the used one wins. A starting item that is not carried is
// only deactivated in a continued game (continue 1), not destroyed, and in a new game (continue 0)
// it stays.
INSTANTIATE_TEST_SUITE_P(
    SaveIds, HeldItemRestoreTest,
    ::testing::Values(Restore{"UsedUpIsDestroyed", 1, 1, false, 1, false, false, false},
                      Restore{"CarriedComesBackInHand", 0, 1, false, 1, true, true, true},
                      Restore{"CarriedStartingItemStays", 0, 1, true, 1, true, true, true},
                      Restore{"StartingItemRemovedFromContinuedGame", 0, 0, true, 1, true, false, false},
                      Restore{"StartingItemStaysInNewGame", 0, 0, true, 0, true, true, false},
                      Restore{"PlainItemLiesWhereItWas", 0, 0, false, 1, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeldItemTest, ARestartOnTheSameStoreFileRestoresUsedCarriedAndStartingItems) {
    const auto build = [&](engine::Scene& s) {
        rig.Build(s, kBody);
        AddFloor(s);
        rig.AddItem(s, "Key", {0.0f, 0.1f, 1.5f});
        rig.AddItem(s, "Crowbar", {0.5f, 0.1f, 1.5f});
        rig.AddItem(s, "Note", {-0.5f, 0.1f, 1.5f}).startingItem = true;
    };
    const auto itemNamed = [&](const char* name) {
        return scene().Find(name)->GetComponent<game::HeldItem>();
    };

    Load(build);
    Frames(1);
    rig.player->SavedItem(*itemNamed("Key"));
    engine_.SetFocus(false);                       // the key is the carried one here
    rig.player->UseKey();                          // then it opens a door: used up
    scene().Destroy(*scene().Find("Key"), 0.1f);   // as the door does
    rig.player->SavedItem(*itemNamed("Crowbar"));  // carried when the game is left
    // Ten frames pass the 0.1 s delay, so the key no longer exists at the second loss of focus.
    // Its carried flag keeps the 1 from the first, and the used flag has to win at the restart.
    Frames(10);
    engine_.SetFocus(false);
    engine_.scenes().UnloadCurrent();
    ASSERT_EQ(engine::Store::GetInt("Key carried", 0), 1) << "a destroyed item writes its flag no more";

    UseStoreFile(false);  // the game starts again on the same file
    Load(build);
    Frames(1);
    EXPECT_EQ(scene().Find("Key"), nullptr);
    EXPECT_EQ(rig.player->HeldItemID(), "Crowbar");
    EXPECT_FALSE(scene().Find("Note")->activeSelf());
}

// ---- following and dropping ----

TEST_F(HeldItemTest, FollowsTheHoldPointWithAFixedBlendPerFrameWhateverTheFrameTime) {
    for (const float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
        game::HeldItem& key = BuildWithItem();
        rig.holdPoint->SetLocalRotation(engine::Euler(0.0f, 90.0f, 0.0f));
        Carry(key, dt);
        // One frame's normalised blend, 0.1 of the way from identity toward a 90 degree yaw.
        const float turned = engine::Angle(engine::IdentityRotation(), key.transform().rotation());
        const float half = glm::radians(45.0f);
        // Blending the quaternions (w 1, y 0) and (w 0.707, y 0.707) gives w 0.971 and y 0.071, a
        // turn of 2 × atan(0.071 / 0.971), about 8.33 degrees. Both frame times must give this
        // value, so the blend is not scaled by dt.
        const float expected =
            glm::degrees(2.0f * std::atan2(0.1f * std::sin(half), 0.9f + 0.1f * std::cos(half)));
        EXPECT_NEAR(turned, expected, 0.01f) << dt;
        Frames(1, dt);
        EXPECT_EQ(key.transform().position(), rig.holdPoint->position());
        EXPECT_GT(engine::Angle(engine::IdentityRotation(), key.transform().rotation()), turned);
        // The remaining turn shrinks by roughly a tenth per frame, so 100 frames bring it far
        // below 0.1 degrees.
        Frames(100, dt);
        EXPECT_NEAR(engine::Angle(key.transform().rotation(), rig.holdPoint->rotation()), 0.0f, 0.1f);
    }
}

struct DropCase {
    float wall;
    bool dropped;
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << "wall at " << c.wall;
}

class HeldItemDropTest : public HeldItemTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(HeldItemDropTest, RefusesToDropWithSomethingWithinReachAhead) {
    BuildWith(kBody, [&](engine::Scene& s) {
        AddFloor(s);
        item = &rig.AddItem(s, "Key", {0.0f, 0.1f, 0.2f});
        auto& wall = s.CreateObject("Wall");
        // The wall is 0.1 thick, so its near face stands exactly `wall` ahead of the body's
        // centre. 0.7 blocks the drop and 0.8 does not.
        wall.transform().SetPosition(kBody + Vec3(0.0f, 0.0f, GetParam().wall + 0.05f));
        testing_support::AddBox(wall, Vec3(4.0f, 4.0f, 0.1f));
    });
    Carry(*item);
    // Switched on by hand so that a drop can be seen switching them off, and a refused one leaving
    // them on.
    rig.dropButton->SetActive(true);
    rig.throwButton->SetActive(true);
    rig.player->DropItem();
    EXPECT_EQ(rig.player->heldItem.get() == nullptr, GetParam().dropped);
    EXPECT_EQ(rig.dropButton->activeSelf(), !GetParam().dropped);
    EXPECT_EQ(rig.throwButton->activeSelf(), !GetParam().dropped);
    EXPECT_EQ(item->isEnabled(), !GetParam().dropped);
    EXPECT_EQ(item->rb->isKinematic, !GetParam().dropped);
    const float heldAt = item->transform().position().y;
    Frames(20);
    EXPECT_EQ(item->transform().position().y < heldAt - 0.2f, GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(Walls, HeldItemDropTest,
                         ::testing::Values(DropCase{0.7f, false}, DropCase{0.8f, true}));

// ---- throwing ----

TEST_F(HeldItemTest, ThrowSpinsAboutTheAimsRightByAWholeMultipleFromFiveToTen) {
    game::HeldItem& key = BuildWithItem({0.0f, 5.0f, 0.0f});
    // The spin that a torque of one unit gives this body in one physics step.
    Carry(key);
    // Has to be let go first: a kinematic body does not respond to torque.
    key.ForceDrop();
    key.rb->AddTorque(rig.camera->right(), engine::ForceMode::Force);
    Frames(1, 0.02f);
    // Serves as the measure for the throws, so the test does not need to know the item's inertia.
    const float unitSpin = glm::length(key.rb->angularVelocity());
    ASSERT_GT(unitSpin, 0.0f);

    std::set<int> seen;
    for (int seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        // Clears the previous throw's spin and turn; otherwise the speeds could add up over the
        // seeds.
        key.rb->SetAngularVelocity(Vec3(0.0f));
        key.transform().SetRotation(rig.holdPoint->rotation());
        Carry(key);
        ASSERT_TRUE(key.Throw());
        // The same 0.02 s step as in the measurement, so the ratio of the two spins is the torque
        // itself.
        Frames(1, 0.02f);
        const Vec3 spin = key.rb->angularVelocity();
        const float multiple = glm::length(spin) / unitSpin;
        EXPECT_NEAR(multiple, std::round(multiple), 0.02f);
        EXPECT_GT(glm::dot(glm::normalize(spin), rig.camera->right()), 0.999f);
        seen.insert(static_cast<int>(std::lround(multiple)));
    }
    // Sixty fixed seeds are enough to meet all six values, so both ends, 5 and 10, are shown to be
    // included.
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9, 10}));
}

// ---- noise ----

class HeldItemNoiseTest : public HeldItemTest {
protected:
    // The rig, the item lying on the floor, and the monster.
    void BuildWithMonster() {
        BuildWith(kBody, [&](engine::Scene& s) {
            AddFloor(s);
            item = &rig.AddItem(s, "Key", {0.0f, 0.1f, 1.5f});
            monster = &s.CreateObject("Monster").AddComponent<ListeningMonster>();
        });
    }
    // Takes the item and lets it go at the hold point, with the monster `distance` ahead of it.
    void ReleaseWithMonsterAhead(float distance) {
        // An item has to have been carried before its impacts count, hence the pickup first. No
        // frame runs after the release, so the distance is exact when the impact follows at once.
        Carry(*item);
        item->ForceDrop();
        monster->transform().SetPosition(item->transform().position() + Vec3(0.0f, 0.0f, distance));
    }
    engine::AudioSource& sound() { return *item->gameObject().GetComponent<engine::AudioSource>(); }

    ListeningMonster* monster = nullptr;
};

struct Hearing {
    float relativeSpeed;
    float monsterDistance;
    bool heard;
};
void PrintTo(const Hearing& c, std::ostream* os) {
    *os << "speed " << c.relativeSpeed << " at " << c.monsterDistance << (c.heard ? " heard" : " unheard");
}

class HeldItemHearingTest : public HeldItemNoiseTest, public ::testing::WithParamInterface<Hearing> {};

TEST_P(HeldItemHearingTest, CallsTheMonsterForAFastImpactWithinItsHearing) {
    BuildWithMonster();
    ReleaseWithMonsterAhead(GetParam().monsterDistance);
    item->OnCollisionEnter(ImpactAt(GetParam().relativeSpeed));
    ASSERT_EQ(monster->destinations.size(), GetParam().heard ? 1u : 0u);
    if (GetParam().heard) {
        EXPECT_EQ(monster->destinations[0], item->transform().position());
    }
}

// Both limits are strict: speed 10.0 is too slow and 10.01 is enough; with a radius of 10, 9.9 is
// within hearing and 10.0 is not. A harder impact does not carry further, as 30 at 10.5 shows.
INSTANTIATE_TEST_SUITE_P(Impacts, HeldItemHearingTest,
                         ::testing::Values(Hearing{10.0f, 5.0f, false}, Hearing{10.01f, 5.0f, true},
                                           Hearing{10.01f, 9.9f, true}, Hearing{10.01f, 10.0f, false},
                                           Hearing{30.0f, 10.5f, false}));

TEST_F(HeldItemNoiseTest, PlaysAtMostOneSoundPerTenthOfASecondButAlwaysCallsTheMonster) {
    BuildWithMonster();
    ReleaseWithMonsterAhead(2.0f);
    Frames(10);  // past the first 0.1 s of game time

    // The volume is the squared speed over 150, here 0.24. At 6 the impact makes a sound but is
    // too slow to call the monster, so the count of 1 below comes from the second impact.
    item->OnCollisionEnter(ImpactAt(6.0f));
    ASSERT_TRUE(sound().isPlaying());
    EXPECT_FLOAT_EQ(sound().volume(), 36.0f / 150.0f);
    const float firstSound = item->lastSound;
    Frames(3);
    const float playedFor = sound().time();
    item->OnCollisionEnter(ImpactAt(13.0f));  // 0.05 s later: heard, but no new sound
    EXPECT_EQ(item->lastSound, firstSound);
    EXPECT_FLOAT_EQ(sound().time(), playedFor);
    EXPECT_FLOAT_EQ(sound().volume(), 36.0f / 150.0f);
    EXPECT_EQ(monster->destinations.size(), 1u);

    Frames(4);  // 0.117 s after the first sound
    item->OnCollisionEnter(ImpactAt(13.0f));
    EXPECT_GT(item->lastSound, firstSound);
    EXPECT_FLOAT_EQ(sound().volume(), 1.0f) << "169 / 150 plays at full volume";
    EXPECT_EQ(monster->destinations.size(), 2u);
}

TEST_F(HeldItemNoiseTest, AnItemNeverCarriedIsSilentAndUnheard) {
    BuildWithMonster();
    // Close, fast and past the first 0.1 s, so only the missing pickup can explain the silence.
    monster->transform().SetPosition(item->transform().position() + Vec3(0.0f, 0.0f, 1.0f));
    Frames(10);
    item->OnCollisionEnter(ImpactAt(20.0f));
    EXPECT_FALSE(sound().isPlaying());
    EXPECT_TRUE(monster->destinations.empty());
}

TEST_F(HeldItemNoiseTest, AThrownItemHittingAWallDrawsTheMonsterThroughRealPhysics) {
    BuildWith(kBody, [&](engine::Scene& s) {
        AddFloor(s);
        item = &rig.AddItem(s, "Key", {0.0f, 0.1f, 0.3f});
        auto& wall = s.CreateObject("Wall");
        wall.transform().SetPosition(kBody + Vec3(0.0f, 0.0f, 3.0f));
        testing_support::AddBox(wall, Vec3(4.0f, 4.0f, 0.2f));
        auto& monsterObject = s.CreateObject("Monster");
        monsterObject.transform().SetPosition(Vec3(4.0f, 0.0f, 3.0f));
        monster = &monsterObject.AddComponent<ListeningMonster>();
    });
    Carry(*item);
    ASSERT_TRUE(item->Throw());
    Frames(30, 0.02f);
    ASSERT_FALSE(monster->destinations.empty()) << "the 12 m/s impact on the wall is heard";
    // The wall's near face is at z 2.9; the tolerance leaves room for the item's own size. Only
    // the first destination is checked, as later bounces may add more.
    EXPECT_NEAR(monster->destinations[0].z, 2.8f, 0.3f);
    EXPECT_TRUE(sound().isPlaying());
}

TEST_F(HeldItemNoiseTest, WithoutAMonsterAnImpactOnlyMakesItsSound) {
    BuildWith(kBody, [&](engine::Scene& s) { item = &rig.AddItem(s, "Key", {0.0f, 0.1f, 1.5f}); });
    Carry(*item);
    item->ForceDrop();
    Frames(10);
    item->OnCollisionEnter(ImpactAt(20.0f));
    EXPECT_TRUE(sound().isPlaying());
    // With no listener in the scene the reference stays empty, and an impact above the calling
    // speed must cope with that.
    EXPECT_FALSE(item->enemy);
}

// ---- focus ----

TEST_F(HeldItemTest, ALossOfFocusRecordsForEveryItemWhetherItIsTheCarriedOne) {
    game::HeldItem* other = nullptr;
    BuildWith(kBody, [&](engine::Scene& s) {
        AddFloor(s);
        item = &rig.AddItem(s, "Key", {0.0f, 0.1f, 1.5f});
        other = &rig.AddItem(s, "Crowbar", {0.5f, 0.1f, 1.5f});
    });
    // Starts at 1 so that the 0 written for an item not carried is visible.
    engine::Store::SetInt(other->id2, 1);
    Carry(*item);
    engine_.SetFocus(false);
    // The default 666 stands for an id with nothing stored, so a missing write cannot pass as 0 or
    // 1.
    EXPECT_EQ(engine::Store::GetInt(item->id2, 666), 1);
    EXPECT_EQ(engine::Store::GetInt(other->id2, 666), 0);

    rig.player->ForceDrop();
    engine_.SetFocus(true);
    EXPECT_EQ(engine::Store::GetInt(item->id2, 666), 1) << "gaining focus writes nothing";
    engine_.SetFocus(false);
    EXPECT_EQ(engine::Store::GetInt(item->id2, 666), 0);
}

}  // namespace
