// The main of every test program. Each test gets a data folder of its own ($XDG_DATA_HOME, where the
// debug log and the default save store live), created before the test and removed after it, so tests
// never share files whatever order or process they run in. Outside a test (set-up of the program, its
// exit) the program's own folder serves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "tests/support/TempFolder.h"

namespace {

class OwnDataFolderPerTest : public ::testing::EmptyTestEventListener {
public:
    OwnDataFolderPerTest() { setenv("XDG_DATA_HOME", program_.path().c_str(), 1); }

private:
    void OnTestStart(const ::testing::TestInfo&) override {
        folder_.emplace();
        setenv("XDG_DATA_HOME", folder_->path().c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        setenv("XDG_DATA_HOME", program_.path().c_str(), 1);
        folder_.reset();
    }

    testing_support::TempFolder program_;
    std::optional<testing_support::TempFolder> folder_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new OwnDataFolderPerTest);
    return RUN_ALL_TESTS();
}
