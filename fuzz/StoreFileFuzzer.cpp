// The game's own save file holding any bytes at all (a damaged disk, a half-written copy, another
// program's file): opening it must give a store, with the damaged file moved aside, or a problem; the
// store must then read, write and list its entries without a crash or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/scene/DebugLog.h"
#include "engine/store/OpenStore.h"

namespace {

// One data folder for the whole run: each input replaces the save file in it.
const std::filesystem::path& DataHome() {
    static const std::filesystem::path home = [] {
        char pattern[] = "/tmp/nightwake-store-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        const std::filesystem::path path = made ? made : "/tmp/nightwake-store-fuzz";
        setenv("XDG_DATA_HOME", path.c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(DataHome()); });
        return path;
    }();
    return home;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = DataHome() / "nightwake";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "save.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto store = engine::OpenStore(std::nullopt);
    if (store) {
        engine::KeyValueStore& opened = **store;
        for (const auto& entry : opened.Entries()) {
            (void)opened.GetInt(entry.key, 0);
            (void)opened.GetFloat(entry.key, 0.0f);
        }
        opened.SetInt("lives", 13);
        opened.SetFloat("playTime", 1.5f);
        (void)opened.GetInt("lives", 0);
        opened.DeleteAll();
    }
    engine::ClearDebugLogLines();
    return 0;
}
