/*
 * Checks that a file is read whole into a string, and that anything unsuitable is refused with a
 * message instead. Each test sets up real entries in a temporary folder and passes a path, a word
 * for the kind of file and a limit in bytes. The result holds either the bytes or the problem, and
 * the kind of file appears in the problem's text.
 */
#include "engine/base/FileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

TEST(FileReadTest, ReadsARegularFileWhole) {
    const TempFolder folder;
    // The length is given because of the zero byte in the middle. It equals the limit passed
    // below, so a file of exactly the allowed size is accepted.
    const std::string bytes("line one\n\0binary\xff", 17);
    testing_support::WriteBytes(folder / "scene.json", bytes);
    const engine::Result<std::string> read = engine::ReadWholeFile(folder / "scene.json", "scene file", 17);
    ASSERT_TRUE(read) << read.problem();
    EXPECT_EQ(*read, bytes);
}

// Each of these once blocked for ever (a FIFO) or threw out of the program (a directory).
TEST(FileReadTest, RefusesWhatIsNotARegularFileOfTheAllowedSize) {
    const TempFolder folder;
    std::filesystem::create_directory(folder / "folder.json");
    ASSERT_EQ(mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    testing_support::WriteBytes(folder / "big.json", "12345");
    struct Case {
        std::filesystem::path file;
        std::string what;
        std::string problem;
    };
    // The limit is 4 and big.json holds 5 bytes. The article follows the kind of file, as in "an
    // input script". The last name would be cut to "a" by a system call, so the zero byte is
    // reported instead of opening some other file.
    const Case cases[] = {
        {folder / "missing.json", "scene file", "cannot open the scene file"},
        {folder / "folder.json", "scene file", "is a directory, not a scene file"},
        {folder / "fifo.json", "template", "is a FIFO, not a template"},
        {folder / "fifo.json", "input script", "is a FIFO, not an input script"},
        {"/dev/null", "sound file", "is a device, not a sound file"},
        {folder / "big.json", "scene file", "the scene file is larger than 4 bytes"},
        {std::string("a\0b", 3), "scene file", "cannot open the scene file: its name holds a NUL byte"},
    };
    for (const Case& c : cases) {
        const engine::Result<std::string> read = engine::ReadWholeFile(c.file, c.what, 4);
        ASSERT_FALSE(read) << c.file;
        EXPECT_EQ(read.problem(), c.problem) << c.file;
    }
}

}  // namespace
