/*
 * Records where each object and member of a JSON text lies, in one forward pass. JsonObjectSpans
 * runs a SpanScanner, whose methods pick the next step by the first byte of a value, call each
 * other for nested ones, and share one cursor, `at_`, that never moves back. The spans hold
 * offsets only, so JsonStringAt must be given the same text, unchanged.
 */
#include "engine/registry/JsonSpans.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

class SpanScanner {
public:
    explicit SpanScanner(std::string_view text) : text_(text) {}

    std::vector<JsonObjectSpan> Scan() {
        SkipSpace();
        if (at_ < text_.size()) Value();
        // Moves the list out, so a scanner serves one scan. Empty or blank text gives an empty
        // list.
        return std::move(objects_);
    }

private:
    void SkipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    // Leaves `at_` just past the closing quote.
    void String() {
        // A backslash is stepped over together with the byte after it, so an escaped quote does
        // not end the string.
        ++at_;  // opening quote
        while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        ++at_;
    }

    void Value() {
        switch (text_[at_]) {
            case '{':
                Object();
                break;
            case '[':
                Array();
                break;
            case '"':
                String();
                break;
            default:  // a number, true, false or null
                // Stopping at white space as well as at punctuation keeps it out of the span: `12
                // ,` ends after two bytes.
                while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']' &&
                       text_[at_] != ' ' && text_[at_] != '\n' && text_[at_] != '\r' && text_[at_] != '\t')
                    ++at_;
        }
    }

    void Array() {
        ++at_;
        SkipSpace();
        while (at_ < text_.size() && text_[at_] != ']') {
            Value();
            SkipSpace();
            if (text_[at_] == ',') ++at_;
            SkipSpace();
        }
        ++at_;
    }

    void Object() {
        // An index, not a reference: objects nested in the members are pushed to the same vector,
        // which may reallocate. Pushing before the members are read puts the outer object first:
        // {"a":{"b":1}} gives 0 to 13, then 5 to 12.
        const std::size_t index = objects_.size();
        objects_.push_back({at_, 0, {}});
        ++at_;
        SkipSpace();
        while (at_ < text_.size() && text_[at_] != '}') {
            const std::size_t keyBegin = at_;
            String();
            JsonMemberSpan member;
            member.key = nlohmann::json::parse(text_.substr(keyBegin, at_ - keyBegin)).get<std::string>();
            SkipSpace();
            ++at_;  // ':'
            SkipSpace();
            member.valueBegin = at_;
            member.isString = text_[at_] == '"';
            Value();
            member.valueEnd = at_;
            objects_[index].members.push_back(std::move(member));
            SkipSpace();
            if (text_[at_] == ',') ++at_;
            SkipSpace();
        }
        ++at_;
        objects_[index].end = at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<JsonObjectSpan> objects_;
};

}  // namespace

const JsonMemberSpan* JsonObjectSpan::Find(std::string_view key) const {
    const JsonMemberSpan* found = nullptr;
    for (const JsonMemberSpan& member : members) {
        if (member.key == key) found = &member;  // the last of repeated keys counts, as in ParseJson
    }
    return found;
}

std::vector<JsonObjectSpan> JsonObjectSpans(std::string_view text) {
    return SpanScanner(text).Scan();
}

// For members with `isString` set: get<std::string>() throws on a value of another kind.
std::string JsonStringAt(std::string_view text, const JsonMemberSpan& member) {
    return nlohmann::json::parse(text.substr(member.valueBegin, member.valueEnd - member.valueBegin))
        .get<std::string>();
}

}  // namespace engine
