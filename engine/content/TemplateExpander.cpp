/*
 * Replaces template references in a scene object with the template's content and lays the object's
 * own keys over it. Expand counts the object against a budget and passes it to Build, which loads
 * the template, itself built the same way, and merges the object on top. Children go back through
 * Expand, or through Merge when they override an inherited child. The budget, the templates read
 * and the stack of names being expanded live in the expander between calls. Trouble goes to the
 * problem list, with an empty object standing in for a template that could not be used.
 */
#include "engine/content/TemplateExpander.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/registry/ContentPath.h"
#include "engine/registry/JsonFile.h"

namespace engine {
namespace {

// An unnamed child is called "GameObject", as in the loader, so that the paths in problems agree:
// under "Room" it is "Room/GameObject".
std::string ChildPath(const std::string& parentPath, const Json& object) {
    const Json* name = object.is_object() && object.contains("name") ? &object["name"] : nullptr;
    const std::string own = name && name->is_string() ? name->get<std::string>() : "GameObject";
    return parentPath.empty() ? own : parentPath + "/" + own;
}

// The value of the string `key` of `object`, or nullptr when it has none.
const std::string* StringKey(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

// The first `count` entries of `list` not yet matched, by the string `key` they carry: each lookup takes
// the earliest one left, so matching n overrides against n entries takes n steps, not n * n.
class Unmatched {
public:
    Unmatched(const Json& list, std::size_t count, const char* key) {
        // Filled from the last entry to the first, so the earliest is at the back, where removal
        // is cheap. Entries 0 and 2 named "Lamp" are stored as 2, 0 and handed out as 0, then 2.
        for (std::size_t i = count; i-- > 0;) {
            if (const std::string* value = StringKey(list[i], key)) left_[*value].push_back(i);
        }
    }
    // An entry is used up when handed out: two overrides of one name reach two different entries,
    // and one more than there are gets nullopt.
    std::optional<std::size_t> Take(const std::string& value) {
        const auto found = left_.find(value);
        if (found == left_.end() || found->second.empty()) return std::nullopt;
        const std::size_t index = found->second.back();
        found->second.pop_back();
        return index;
    }

private:
    std::unordered_map<std::string, std::vector<std::size_t>> left_;  // latest first
};

}  // namespace

Json TemplateExpander::Expand(const Json& object, const std::string& path, std::vector<Problem>& problems) {
    if (!object.is_object()) return object;  // the loader reports what is not an object
    // Once the budget is spent, further objects come back empty and without a report of their own;
    // the loader checks overBudget and stops there.
    if (overBudget()) return Json::object();
    if (++objects_ > kMaxObjects) {
        problems.push_back({path, "the scene makes more than " + std::to_string(kMaxObjects) +
                                      " objects with its templates"});
        return Json::object();
    }
    return Build(object, path, problems);
}

Json TemplateExpander::Build(const Json& object, const std::string& path, std::vector<Problem>& problems) {
    Json expanded = Json::object();
    if (const auto found = object.find("template"); found != object.end()) {
        if (found->is_string()) {
            expanded = LoadTemplate(found->get<std::string>(), path, problems);
        } else {
            problems.push_back({path, "template: expected the name of a template"});
        }
    }
    // Runs without a template too, or after one failed to load; the object's keys are then laid
    // over an empty object.
    Merge(expanded, object, path, problems);
    return expanded;
}

void TemplateExpander::Merge(Json& base, const Json& over, const std::string& path,
                             std::vector<Problem>& problems) {
    ObjectKeys keys(base);
    for (const auto& [key, value] : over.items()) {
        // Build has already acted on this key, and copying it would leave the reference in the
        // expanded object.
        if (key == "template") continue;
        Json& slot = keys[key];
        if (key == "components" && value.is_array() && slot.is_array()) {
            MergeComponents(slot, value);
        } else if (key == "children" && value.is_array()) {
            // Goes this way even when nothing is inherited, because each new child may name a
            // template of its own. Components have no templates, so without an inherited list they
            // are copied as they stand.
            MergeChildren(slot, value, path, problems);
        } else {
            slot = value;
        }
    }
}

void TemplateExpander::MergeChildren(Json& children, const Json& over, const std::string& path,
                                     std::vector<Problem>& problems) {
    if (!children.is_array()) children = Json::array();
    // Only the template's own children are matched; those the override adds are not matched again.
    Unmatched inherited(children, children.size(), "name");
    for (const Json& child : over) {
        // A child with its own template is added as a new object, even when its name equals that
        // of an inherited child.
        const std::string* name = child.contains("template") ? nullptr : StringKey(child, "name");
        if (const std::optional<std::size_t> match = name ? inherited.Take(*name) : std::nullopt) {
            // The inherited child was expanded and counted when the template was built, so the
            // override is merged into it without going through Expand.
            Merge(children[*match], child, ChildPath(path, child), problems);
        } else {
            // Adding can move the array's elements in memory, which is why matches are kept as
            // indexes.
            children.push_back(Expand(child, ChildPath(path, child), problems));
        }
    }
}

void TemplateExpander::MergeComponents(Json& base, const Json& over) {
    // Components are matched by type, in order: with two inherited "Light" entries, the first
    // "Light" override changes the first one. Fields the override does not name keep the
    // template's value.
    Unmatched inherited(base, base.size(), "type");
    for (const Json& component : over) {
        const std::string* type = StringKey(component, "type");
        const std::optional<std::size_t> match = type ? inherited.Take(*type) : std::nullopt;
        if (!match) {
            base.push_back(component);
            continue;
        }
        ObjectKeys fields(base[*match]);
        for (const auto& [field, value] : component.items()) fields[field] = value;
    }
}

const Result<Json>& TemplateExpander::ReadTemplate(const std::string& name) {
    if (const auto found = read_.find(name); found != read_.end()) return found->second;
    // Failures are kept as well, so a missing template is looked up once however many objects name
    // it, while each reference still reports it.
    auto keep = [&](Result<Json> read) -> const Result<Json>& {
        return read_.emplace(name, std::move(read)).first->second;
    };
    const std::string relative = "templates/" + name + ".json";
    std::string problem;
    const std::optional<std::filesystem::path> file = ContentPath(relative, &problem);
    if (!file) return keep(engine::Problem{problem});
    std::error_code error;
    // With an error code, exists gives false for a failed lookup instead of throwing, so that case
    // is reported as a missing file.
    if (!std::filesystem::exists(*file, error)) {
        return keep(
            engine::Problem{"no file " + relative + " in the content folder " + ContentRoot().string()});
    }
    Result<Json> read = ReadJsonFile(*file, "template");
    if (!read) return keep(engine::Problem{relative + ": " + read.problem()});
    if (!read->is_object()) return keep(engine::Problem{relative + " is not a JSON object"});
    return keep(std::move(read));
}

Json TemplateExpander::LoadTemplate(const std::string& name, const std::string& path,
                                    std::vector<Problem>& problems) {
    const std::string what = "template \"" + name + "\": ";
    // Only names still being expanded are on the stack. A template that reaches itself through
    // another is refused, while two siblings may use the same one, as the first is popped before
    // the second starts.
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
        problems.push_back({path, what + "uses itself"});
        return Json::object();
    }
    if (expanding_.size() >= kMaxTemplateDepth) {
        problems.push_back(
            {path, what + "templates nest more than " + std::to_string(kMaxTemplateDepth) + " deep"});
        return Json::object();
    }
    // The reference is still in use while Build reads further templates into read_, so read_ must
    // be a container whose elements stay put on insertion.
    const Result<Json>& read = ReadTemplate(name);
    if (!read) {
        problems.push_back({path, what + read.problem()});
        return Json::object();
    }
    expanding_.push_back(name);
    // The template's own object is the referring one, counted already: built, not expanded again.
    Json expanded = Build(*read, path, problems);
    expanding_.pop_back();
    return expanded;
}

}  // namespace engine
