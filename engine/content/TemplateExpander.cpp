#include "engine/content/TemplateExpander.h"

#include <algorithm>
#include <fstream>

#include "engine/registry/ContentPath.h"

namespace engine {
namespace {

std::string ChildPath(const std::string& parentPath, const Json& object) {
    const Json* name = object.is_object() && object.contains("name") ? &object["name"] : nullptr;
    const std::string own = name && name->is_string() ? name->get<std::string>() : "GameObject";
    return parentPath.empty() ? own : parentPath + "/" + own;
}

}  // namespace

Json TemplateExpander::Expand(const Json& object, const std::string& path, std::vector<Problem>& problems) {
    if (!object.is_object()) return object;  // the loader reports what is not an object
    Json expanded = Json::object();
    if (const auto found = object.find("template"); found != object.end()) {
        if (found->is_string()) {
            expanded = LoadTemplate(found->get<std::string>(), path, problems);
        } else {
            problems.push_back({path, "template: expected the name of a template"});
        }
    }
    Merge(expanded, object, path, problems);
    return expanded;
}

void TemplateExpander::Merge(Json& base, const Json& over, const std::string& path,
                             std::vector<Problem>& problems) {
    for (const auto& [key, value] : over.items()) {
        if (key == "template") continue;
        if (key == "components" && value.is_array() && base.contains(key) && base[key].is_array()) {
            MergeComponents(base[key], value);
        } else if (key == "children" && value.is_array()) {
            MergeChildren(base[key], value, path, problems);
        } else {
            base[key] = value;
        }
    }
}

void TemplateExpander::MergeChildren(Json& children, const Json& over, const std::string& path,
                                     std::vector<Problem>& problems) {
    if (!children.is_array()) children = Json::array();
    // Only the template's own children are matched; those the override adds are not matched again.
    const std::size_t inherited = children.size();
    std::vector<bool> matched(inherited, false);
    for (const Json& child : over) {
        const bool plain = child.is_object() && !child.contains("template") && child.contains("name");
        std::size_t match = inherited;
        for (std::size_t i = 0; plain && i < inherited; ++i) {
            if (!matched[i] && children[i].is_object() &&
                children[i].value("name", Json()) == child["name"]) {
                match = i;
                break;
            }
        }
        if (match < inherited) {
            matched[match] = true;
            Merge(children[match], child, ChildPath(path, child), problems);
        } else {
            children.push_back(Expand(child, ChildPath(path, child), problems));
        }
    }
}

void TemplateExpander::MergeComponents(Json& base, const Json& over) {
    std::vector<bool> matched(base.size(), false);
    for (const Json& component : over) {
        const Json type = component.is_object() ? component.value("type", Json()) : Json();
        std::size_t match = base.size();
        for (std::size_t i = 0; !type.is_null() && i < base.size(); ++i) {
            if (!matched[i] && base[i].is_object() && base[i].value("type", Json()) == type) {
                match = i;
                break;
            }
        }
        if (match == base.size()) {
            base.push_back(component);
            matched.push_back(true);
            continue;
        }
        matched[match] = true;
        for (const auto& [field, value] : component.items()) base[match][field] = value;
    }
}

Json TemplateExpander::LoadTemplate(const std::string& name, const std::string& path,
                                    std::vector<Problem>& problems) {
    const std::string what = "template \"" + name + "\": ";
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
        problems.push_back({path, what + "uses itself"});
        return Json::object();
    }
    std::string problem;
    const std::string relative = "templates/" + name + ".json";
    std::optional<std::filesystem::path> file = ContentPath(relative, &problem);
    if (!file) {
        problems.push_back({path, what + problem});
        return Json::object();
    }
    std::ifstream in(*file);
    if (!in) {
        problems.push_back({path, what + "no file " + relative + " in the content folder"});
        return Json::object();
    }
    Json loaded = Json::parse(in, nullptr, false);
    if (!loaded.is_object()) {
        problems.push_back({path, what + relative + " is not a JSON object"});
        return Json::object();
    }
    expanding_.push_back(name);
    Json expanded = Expand(loaded, path, problems);
    expanding_.pop_back();
    return expanded;
}

}  // namespace engine
