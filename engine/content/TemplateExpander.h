#pragma once
// Replaces `"template": "door"` objects of a scene file by the object in `templates/door.json` of the
// content folder with the referring object's keys laid over it: plain keys replace the template's,
// components are matched by type (the first unmatched one of that type takes the override's fields, the
// others are added), children are matched by name (and merged the same way) or added. Templates may
// use templates themselves, up to kMaxTemplateDepth deep, and a whole expansion makes at most
// kMaxObjects objects: six templates each placing ten of the next would otherwise make a million.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/registry/ValueCodec.h"

namespace engine {

class TemplateExpander {
public:
    static constexpr std::size_t kMaxTemplateDepth = 16;
    static constexpr std::size_t kMaxObjects = 100000;

    struct Problem {
        std::string objectPath;
        std::string problem;
    };

    // `object` (at `path`) with every template in it and below it expanded. A template that is missing,
    // malformed, uses itself, nests too deep or takes the expansion past kMaxObjects is reported in
    // `problems` and left out.
    Json Expand(const Json& object, const std::string& path, std::vector<Problem>& problems);

    // True once the expansion has gone past kMaxObjects: what it gave is cut short.
    bool overBudget() const { return objects_ > kMaxObjects; }

private:
    // Expand without counting `object` against kMaxObjects.
    Json Build(const Json& object, const std::string& path, std::vector<Problem>& problems);
    // Lays `over` onto `base` (both objects of a scene file), expanding what `over` adds.
    void Merge(Json& base, const Json& over, const std::string& path, std::vector<Problem>& problems);
    void MergeChildren(Json& children, const Json& over, const std::string& path,
                       std::vector<Problem>& problems);
    static void MergeComponents(Json& base, const Json& over);
    // The template `name` fully expanded, or an empty object after reporting why it cannot be had.
    Json LoadTemplate(const std::string& name, const std::string& path, std::vector<Problem>& problems);
    // The template file `name` as read, once per expansion however often it is placed.
    const Result<Json>& ReadTemplate(const std::string& name);

    std::vector<std::string> expanding_;  // the templates being expanded, outermost first
    std::map<std::string, Result<Json>> read_;
    std::size_t objects_ = 0;
};

}  // namespace engine
