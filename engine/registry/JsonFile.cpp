#include "engine/registry/JsonFile.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/FileRead.h"

namespace engine {
namespace {

// Builds the value as the parser walks the text, without recursion; stops at kMaxJsonDepth.
class TreeBuilder final : public Json::json_sax_t {
public:
    Json root;
    // Why the parse stopped, and the count of characters read by then; or that nesting went too deep.
    std::string problem;
    std::size_t position = 0;
    bool tooDeep = false;

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& name) override {
        next_ = &open_.back().keys->operator[](name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t at, const std::string&, const Json::exception& error) override {
        position = at;
        problem = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." keeps what
        // follows the position, which the caller gives in its own form.
        if (const std::size_t close = problem.find("] "); close != std::string::npos)
            problem.erase(0, close + 2);
        if (problem.rfind("parse error", 0) == 0) {
            if (const std::size_t colon = problem.find(": "); colon != std::string::npos)
                problem.erase(0, colon + 2);
        }
        return false;
    }

private:
    struct OpenValue {
        Json* value;
        std::unique_ptr<ObjectKeys> keys;  // for objects
    };

    // Where the next value goes: the root, the end of the open array, or the key just read. Values of
    // open containers never move: their parents change only once they are closed.
    Json* Slot() {
        if (open_.empty()) return &root;
        Json& container = *open_.back().value;
        if (container.is_array()) {
            container.push_back(nullptr);
            return &container.back();
        }
        return next_;
    }

    bool Put(Json value) {
        *Slot() = std::move(value);
        return true;
    }

    bool Open(Json empty) {
        if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            tooDeep = true;
            return false;
        }
        Json* slot = Slot();
        *slot = std::move(empty);
        open_.push_back({slot, slot->is_object() ? std::make_unique<ObjectKeys>(*slot) : nullptr});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    std::vector<OpenValue> open_;
    Json* next_ = nullptr;
};

// Where nesting first goes deeper than kMaxJsonDepth: the text up to there parsed, so brackets outside
// strings tell the depth.
std::size_t DepthLimitOffset(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

Result<Json> ParseJson(std::string_view text) {
    // nlohmann's reader takes a NUL byte for the end of the text and would ignore what follows; JSON has
    // no place for one.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return Problem{"not valid JSON: " + LineAndColumn(text, nul) + ": a NUL byte"};
    TreeBuilder builder;
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.root);
    if (builder.tooDeep) {
        return Problem{"not valid JSON: " + LineAndColumn(text, DepthLimitOffset(text)) +
                       ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    }
    // The parser counts the characters it has read; the last of them is where it stopped.
    const std::size_t offset = builder.position > 0 ? builder.position - 1 : 0;
    return Problem{"not valid JSON: " + LineAndColumn(text, offset) + ": " + builder.problem};
}

Result<Json> ReadJsonFile(const std::filesystem::path& file, std::string_view what) {
    const Result<std::string> text = ReadWholeFile(file, what, kMaxTextFileBytes);
    if (!text) return Problem{text.problem()};
    return ParseJson(*text);
}

// The entries are reached as the vector ordered_map is built on, past its scanning lookups.
ObjectKeys::ObjectKeys(Json& object) : entries_(object.get_ref<Json::object_t&>()) {
    index_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

Json& ObjectKeys::operator[](const std::string& key) {
    const auto [found, added] = index_.emplace(key, entries_.size());
    if (added) entries_.emplace_back(key, nullptr);
    return entries_[found->second].second;
}

}  // namespace engine
