// Animator parameters by name and by hashed id.

#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

using engine::Animator;

// Checks that parameter ids are fixed, case-sensitive hashes of the names, and that a bool
// parameter can be set and read through either its name or its id.
TEST(AnimatorHashTest, IdsAreTheFnv1aHashOfTheName) {
    // Published 32-bit FNV-1a values: the ids are the same in every build and on every platform.
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("")), 0x811c9dc5u);
    // The id is held as an int, where this value would be negative, so the cast compares the raw
    // 32 bits.
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("foobar")), 0xbf9cf968u);
    EXPECT_NE(Animator::StringToHash("moving"), Animator::StringToHash("Moving"));
}

class AnimatorTest : public testing_support::EngineFixture {};

TEST_F(AnimatorTest, ParametersSetByNameReadByIdAndBack) {
    Animator* animator = nullptr;
    // The pointer is taken out of the callback because the component is used after Load returns.
    Load([&](engine::Scene& s) { animator = &s.CreateObject("Enemy").AddComponent<Animator>(); });
    const int moving = Animator::StringToHash("moving");
    EXPECT_FALSE(animator->GetBool("moving")) << "unset parameters read false";
    animator->SetBool("moving", true);
    EXPECT_TRUE(animator->GetBool(moving));
    // The opposite direction from above: written by id, read by name.
    animator->SetBool(moving, false);
    EXPECT_FALSE(animator->GetBool("moving"));
    animator->SetBool("attack", true);
    EXPECT_FALSE(animator->GetBool("moving")) << "parameters are independent";
    EXPECT_TRUE(animator->GetBool("attack"));
    EXPECT_EQ(animator->speed, 1.0f);
}

}  // namespace
