#pragma once
// Where the parts of a JSON text lie, byte by byte, so that a tool can change one value of a file a person
// wrote and leave every other byte (spacing, line breaks, key order) as it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMemberSpan {
    std::string key;             // unescaped
    std::size_t valueBegin = 0;  // offset of the value's first byte (the opening quote of a string)
    std::size_t valueEnd = 0;    // offset just past the value's last byte
    bool isString = false;
};

struct JsonObjectSpan {
    std::size_t begin = 0;                // offset of '{'
    std::size_t end = 0;                  // offset just past '}'
    std::vector<JsonMemberSpan> members;  // in file order

    const JsonMemberSpan* Find(std::string_view key) const;
};

// Every object of `text`, at any depth, in the order their '{' appear. `text` must already have passed
// ParseJson: the scan trusts its syntax and nesting depth.
std::vector<JsonObjectSpan> JsonObjectSpans(std::string_view text);

// The string a string value's span holds, unescaped.
std::string JsonStringAt(std::string_view text, const JsonMemberSpan& member);

}  // namespace engine
