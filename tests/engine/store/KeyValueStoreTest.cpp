// The store's contract, run against both backends: the SQLite file and the memory store.

#include "engine/store/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::KeyValueStore;
using Kind = engine::KeyValueStore::Kind;
using testing_support::TempFolder;

// Runs the same reads, writes and deletions against each backend, so that callers can swap one for
// the other. A Backend pairs a name with a function that opens a new store, and the parameterised
// suites below combine the backends with their cases. Reads are checked by type: an entry holds
// either an int or a float, and asking for the other type gives the caller's default. Every test
// gets its own folder, which must outlive the store opened in it.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempFolder&)> open;
};

// GoogleTest finds this by overload and prints the name; without it a failure would show the
// struct as raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

const Backend kBackends[] = {
    {"Sqlite",
     [](const TempFolder& folder) { return std::make_unique<engine::SqliteStore>(folder / "save.db"); }},
    {"Memory", [](const TempFolder&) { return std::make_unique<engine::MemoryStore>(); }},
};

// No case stores either of these values, so reading one back can only mean that the default was
// returned.
constexpr int kIntDefault = -1;
constexpr float kFloatDefault = -1.5f;

// `write` prepares the store, then `key` is read as both types, whichever was written.
struct ReadCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;
    std::string key;
    int expectedInt;      // GetInt(key, kIntDefault)
    float expectedFloat;  // GetFloat(key, kFloatDefault)
};

void PrintTo(const ReadCase& readCase, std::ostream* out) {
    *out << readCase.name;
}

const ReadCase kReadCases[] = {
    {"AbsentKeyGivesDefaults", [](KeyValueStore&) {}, "lives", kIntDefault, kFloatDefault},
    {"IntReadsBackFloatReadGivesDefault", [](KeyValueStore& s) { s.SetInt("lives", 14); }, "lives", 14,
     kFloatDefault},
    {"FloatReadsBackIntReadGivesDefault", [](KeyValueStore& s) { s.SetFloat("playTime", 12.25f); },
     "playTime", kIntDefault, 12.25f},
    {"StoredZeroIsNotTheDefault", [](KeyValueStore& s) { s.SetInt("k", 0); }, "k", 0, kFloatDefault},
    {"LaterFloatReplacesInt",
     [](KeyValueStore& s) {
         s.SetInt("k", 3);
         // The second write changes the type of the entry. The int must be gone, not hidden beside
         // the float, so the int read gives its default.
         s.SetFloat("k", 0.1f);
     },
     "k", kIntDefault, 0.1f},
    {"LaterIntReplacesFloat",
     [](KeyValueStore& s) {
         s.SetFloat("k", 0.1f);
         s.SetInt("k", 3);
     },
     "k", 3, kFloatDefault},
    {"OverwriteKeepsLastValue",
     [](KeyValueStore& s) {
         s.SetInt("k", 3);
         s.SetInt("k", 2);
     },
     "k", 2, kFloatDefault},
    {"LowestInt", [](KeyValueStore& s) { s.SetInt("k", INT_MIN); }, "k", INT_MIN, kFloatDefault},
    {"HighestInt", [](KeyValueStore& s) { s.SetInt("k", INT_MAX); }, "k", INT_MAX, kFloatDefault},
    {"LargestFloat", [](KeyValueStore& s) { s.SetFloat("k", std::numeric_limits<float>::max()); }, "k",
     kIntDefault, std::numeric_limits<float>::max()},
    {"SmallestSubnormalFloat",
     [](KeyValueStore& s) { s.SetFloat("k", std::numeric_limits<float>::denorm_min()); }, "k", kIntDefault,
     std::numeric_limits<float>::denorm_min()},
    {"KeysAreCaseSensitive", [](KeyValueStore& s) { s.SetInt("Key", 1); }, "key", kIntDefault, kFloatDefault},
    {"KeyWithSqlIsJustAKey", [](KeyValueStore& s) { s.SetInt("x'); DELETE FROM kv; --", 5); },
     "x'); DELETE FROM kv; --", 5, kFloatDefault},
    {"KeyWithSqlLeavesOtherEntries",
     [](KeyValueStore& s) {
         // Written first, so that it would be lost if the key in the next line were ever run as
         // SQL.
         s.SetInt("lives", 3);
         s.SetInt("x'); DELETE FROM kv; --", 5);
     },
     "lives", 3, kFloatDefault},
    {"EmptyKey", [](KeyValueStore& s) { s.SetInt("", 8); }, "", 8, kFloatDefault},
    {"KeyWithSpaceAndCyrillic", [](KeyValueStore& s) { s.SetInt("Gate Crash Ключ", 1); }, "Gate Crash Ключ",
     1, kFloatDefault},
};

class KeyValueStoreReadTest : public ::testing::TestWithParam<std::tuple<Backend, ReadCase>> {};

TEST_P(KeyValueStoreReadTest, ReadsGiveTheStoredValueOfTheirOwnTypeOrTheDefault) {
    const auto& [backend, readCase] = GetParam();
    // Declared before the store, so the store is destroyed first and its file is closed while the
    // folder still exists.
    TempFolder folder;
    auto store = backend.open(folder);
    readCase.write(*store);
    EXPECT_EQ(store->GetInt(readCase.key, kIntDefault), readCase.expectedInt);
    float read = store->GetFloat(readCase.key, kFloatDefault);
    // Compares bits, not values: the float must come back unchanged, down to the smallest
    // subnormal, and == would also accept -0 for 0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(readCase.expectedFloat))
        << read << " vs " << readCase.expectedFloat;
    EXPECT_FALSE(store->hadWriteError());
}

// Every backend meets every read case. Names come out like Sqlite_EmptyKey, joined with an
// underscore because GoogleTest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreReadTest,
                         ::testing::Combine(::testing::ValuesIn(kBackends), ::testing::ValuesIn(kReadCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

class KeyValueStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    // The order of these two members matters: the store is opened in the folder and has to be
    // destroyed before it.
    TempFolder folder;
    std::unique_ptr<KeyValueStore> store = GetParam().open(folder);
};

// Looks only at the value field that matches the kind. The expected value may be given as a
// double, so it is narrowed to float first; 2.0 and 61.5 survive that exactly.
MATCHER_P3(IsEntry, key, kind, value, "") {
    bool valueMatches = kind == Kind::Int ? arg.intValue == static_cast<int>(value)
                                          : arg.floatValue == static_cast<float>(value);
    return arg.key == key && arg.kind == kind && valueMatches;
}

TEST_P(KeyValueStoreTest, EntriesAreSortedByKeyWithTheirTypes) {
    store->SetInt("lives", 3);
    store->SetFloat("playTime", 61.5f);
    store->SetInt("Gate Crash", 1);
    store->SetInt("continue", 1);
    store->SetFloat("continue", 2.0f);  // a rewrite with the other type replaces the entry
    // Keys sort by their bytes, so the capital G comes before the lower-case c. Both backends must
    // agree on this order.
    EXPECT_THAT(
        store->Entries(),
        ::testing::ElementsAre(IsEntry("Gate Crash", Kind::Int, 1), IsEntry("continue", Kind::Float, 2.0),
                               IsEntry("lives", Kind::Int, 3), IsEntry("playTime", Kind::Float, 61.5)));
}

TEST_P(KeyValueStoreTest, DeleteAllRemovesEveryEntryAndTheStoreGoesOn) {
    store->SetInt("lives", 3);
    store->SetFloat("playTime", 61.5f);
    store->DeleteAll();
    EXPECT_THAT(store->Entries(), ::testing::IsEmpty());
    // The default differs from the deleted value, so a leftover entry would show.
    EXPECT_EQ(store->GetInt("lives", 666), 666);
    EXPECT_EQ(store->GetFloat("playTime", 0.0f), 0.0f);

    // A write after the wipe shows that the store itself still works, not just that it is empty.
    store->SetInt("lives", 13);
    EXPECT_EQ(store->GetInt("lives", 666), 13);
    EXPECT_FALSE(store->hadWriteError());
}

INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
