// The presence read over a real store file.

#include "core/PresenceRead.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/SaveKeys.h"
#include "engine/store/Store.h"
#include "tests/core/SavedGameFixture.h"

namespace {

using engine::Store;
using game::SaveKeys::kLives;

// One stored state of the lives key and what the read makes of it. `store` is a function because
// the table is built before a test's fixture has opened a store; the test body calls it
// afterwards.
struct PresenceCase {
    const char* name;
    std::function<void()> store;
    std::optional<int> expected;
};

// Lets a failing test print the case's name instead of the bytes of the struct.
void PrintTo(const PresenceCase& c, std::ostream* out) {
    *out << c.name;
}

// Zero and negative values count as present, so callers can't treat them as missing. Absent covers
// a key never written, the stored value 666 and an entry of another type.
const PresenceCase kCases[] = {
    {"FreshStoreIsAbsent", [] {}, std::nullopt},
    {"Stored666IsAbsent", [] { Store::SetInt(kLives, 666); }, std::nullopt},
    {"StoredValueIsPresent", [] { Store::SetInt(kLives, 13); }, 13},
    {"StoredZeroIsPresent", [] { Store::SetInt(kLives, 0); }, 0},
    {"StoredNegativeIsPresent", [] { Store::SetInt(kLives, -2); }, -2},
    {"StoredAsFloatIsAbsent", [] { Store::SetFloat(kLives, 13.0f); }, std::nullopt},
};

class PresenceReadTest : public testing_support::SavedGameFixture,
                         public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(PresenceReadTest, ReadsLives) {
    GetParam().store();
    // The value is read back from the file, so its stored type has to survive as well for the
    // float case to hold.
    ReopenStore();
    EXPECT_EQ(game::PresenceRead(kLives), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PresenceReadTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
