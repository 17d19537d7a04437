#pragma once
// Replaces `"template": "door"` objects of a scene file by the object in `templates/door.json` of the
// content folder with the referring object's keys laid over it: plain keys replace the template's,
// components are matched by type (the first unmatched one of that type takes the override's fields, the
// others are added), children are matched by name (and merged the same way) or added. Templates may
// use templates themselves.

#include <string>
#include <vector>

#include "engine/registry/ValueCodec.h"

namespace engine {

class TemplateExpander {
public:
    struct Problem {
        std::string objectPath;
        std::string problem;
    };

    // `object` (at `path`) with every template in it and below it expanded. A template that is missing,
    // unreadable, outside the content folder or that uses itself is left out and reported in `problems`.
    Json Expand(const Json& object, const std::string& path, std::vector<Problem>& problems);

private:
    // Lays `over` onto `base` (both objects of a scene file), expanding what `over` adds.
    void Merge(Json& base, const Json& over, const std::string& path, std::vector<Problem>& problems);
    void MergeChildren(Json& children, const Json& over, const std::string& path,
                       std::vector<Problem>& problems);
    static void MergeComponents(Json& base, const Json& over);
    // The template `name` fully expanded, or an empty object after reporting why it cannot be had.
    Json LoadTemplate(const std::string& name, const std::string& path, std::vector<Problem>& problems);

    std::vector<std::string> expanding_;  // the templates being expanded, outermost first
};

}  // namespace engine
