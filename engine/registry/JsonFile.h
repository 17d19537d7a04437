#pragma once
// Reading the JSON files the program is given (scenes, templates, input scripts, the build list): the one
// parse every reader uses. It refuses what would otherwise crash or crawl further on: nesting deeper than
// kMaxJsonDepth levels (copies and destruction of a value recurse), numbers too large for a double, and
// objects with very many keys (built with a keyed index rather than ordered_json's scan per key). The
// problem names the line and column.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Result.h"
#include "engine/registry/ValueCodec.h"

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// `text` as JSON, or the problem: "not valid JSON: line 3, column 14: number overflow parsing '1e400'".
// Of keys repeated in one object the last value counts, as with nlohmann's own parse.
Result<Json> ParseJson(std::string_view text);

// The file at `file` (read with ReadWholeFile) as JSON. The problem leaves out the file's name, as
// ReadWholeFile does: `what` names the kind of file ("scene file", "template").
Result<Json> ReadJsonFile(const std::filesystem::path& file, std::string_view what);

// Sets keys of a JSON object in time that does not grow with the number of keys it already has:
// ordered_json looks every key up by scanning, so setting n keys one by one takes n * n steps.
class ObjectKeys {
public:
    explicit ObjectKeys(Json& object);  // `object` must be a JSON object
    // The value under `key`, added as null at the end when missing.
    Json& operator[](const std::string& key);

private:
    Json::object_t::Container& entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace engine
