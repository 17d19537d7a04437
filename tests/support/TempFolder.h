#pragma once
// A fresh folder of the running test's own, under the system's temporary directory, removed with
// everything in it at the end. Its name is unique per process and per test (mkdtemp), so any two tests,
// or two copies of the suite, can write files at the same time.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / ("nightwake-" + TestLabel() + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder " << pattern;
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    // The running test's name in characters safe for a file name, so a folder left by a crash says whose
    // it was.
    static std::string TestLabel() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string label = test ? std::string(test->test_suite_name()) + "." + test->name() : "process";
        for (char& c : label) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') c = '-';
        }
        return label.substr(0, 80);
    }

    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_support
