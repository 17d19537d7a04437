/*
 * Turns textual references into objects and components, and back into text for dumps.
 * FindComponent splits a reference at '#', lets FindObject resolve the path, then picks the
 * component by registered type and index. ReferenceTo builds the same form from PathOf and the
 * registry. Both count only components of exactly the same dynamic type, in the object's component
 * order, and must keep doing so for written references to read back to the same component.
 */
#include "engine/registry/ValueContext.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject* ValueContext::FindObject(std::string_view path, std::string& problem) const {
    GameObject* object = nullptr;
    if (rootsIndexed_) {
        // The same answer as Scene::Find: the first root of that name under which the rest leads.
        const std::size_t slash = path.find('/');
        if (auto found = rootsByName_.find(path.substr(0, slash)); found != rootsByName_.end()) {
            // Roots may share a name, so each is tried until the rest of the path resolves. With
            // two roots "Enemy" of which only the second has a child "Gun", "Enemy/Gun" finds the
            // second one's.
            for (GameObject* root : found->second) {
                Transform* target = slash == std::string_view::npos ? &root->transform()
                                                                    : root->transform().Find(path.substr(slash + 1));
                if (target) {
                    object = &target->gameObject();
                    break;
                }
            }
        }
    } else if (scene_) {
        object = scene_->Find(path, true);
    }
    if (!object) problem = "no object \"" + std::string(path) + "\"";
    return object;
}

// The map's keys are views into the objects' own names, so renaming or destroying a root
// afterwards leaves a dangling key. Calling it again rebuilds the index from nothing. Without a
// scene the index stays off and FindObject reports every path as not found.
void ValueContext::IndexRoots() {
    rootsByName_.clear();
    if (scene_) {
        for (const auto& object : scene_->objects()) {
            if (!object->transform().parent()) rootsByName_[object->name].push_back(object.get());
        }
    }
    rootsIndexed_ = scene_ != nullptr;
}

namespace {

// "Type" or "Type[N]": the type's name and which of that type's components on the object is meant, from
// 0; nullopt for a malformed index.
std::optional<std::pair<std::string_view, std::size_t>> SplitIndex(std::string_view typeName) {
    if (typeName.empty() || typeName.back() != ']') return std::pair{typeName, std::size_t{0}};
    const std::size_t open = typeName.rfind('[');
    if (open == std::string_view::npos) return std::nullopt;
    // For "BoxCollider[1]" the size is 14 and `open` is 11, so one character from position 12 is
    // taken: "1".
    const std::string_view digits = typeName.substr(open + 1, typeName.size() - open - 2);
    // Four digits at most keep the index at 9999 or below, so the sum cannot overflow.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    std::size_t index = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return std::pair{typeName.substr(0, open), index};
}

}  // namespace

// `reference` must contain a '#'; the Ref codec checks for one before calling and handles plain
// paths itself.
Component* ValueContext::FindComponent(std::string_view reference, std::string& problem) const {
    const std::size_t hash = reference.find('#');
    const std::string_view path = reference.substr(0, hash);
    const auto typeAndIndex = SplitIndex(reference.substr(hash + 1));
    if (!typeAndIndex) {
        problem = "bad component index in \"" + std::string(reference) + "\": expected Type[N]";
        return nullptr;
    }
    const auto [typeName, index] = *typeAndIndex;
    GameObject* object = FindObject(path, problem);
    if (!object) return nullptr;
    const TypeInfo* type = registry_.Find(typeName);
    if (!type) {
        problem = "unknown type \"" + std::string(typeName) + "\" in \"" + std::string(reference) + "\"";
        return nullptr;
    }
    std::size_t seen = 0;
    for (const auto& component : object->components()) {
        const Component& each = *component;
        // `seen` advances only on a type match, so after a failed search it holds the number of
        // such components. "Gate#BoxCollider[2]" on an object with two reports that it has 2
        // BoxCollider, not [2]. Components of derived types do not match.
        if (std::type_index(typeid(each)) == type->type && seen++ == index) return component.get();
    }
    problem = "object \"" + std::string(path) + "\" has " +
              (seen == 0 ? "no " + type->name
                         : std::to_string(seen) + " " + type->name + ", not [" + std::to_string(index) + "]");
    return nullptr;
}

std::string ValueContext::TypeName(std::type_index type) const {
    const TypeInfo* info = registry_.Find(type);
    return info ? info->name : "component";
}

// Walks from the object up to its root, putting each parent's name in front.
std::string ValueContext::PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* parent = object.transform().parent(); parent; parent = parent->parent()) {
        path = parent->gameObject().name + "/" + path;
    }
    return path;
}

std::string ValueContext::ReferenceTo(const Component& component) const {
    const TypeInfo* info = registry_.Find(component);
    std::string path = PathOf(component.gameObject());
    // An unregistered type has no name to write, so the reference falls back to the object's path
    // alone.
    if (!info) return path;
    // The second and later components of one type on an object are named by their place among them.
    std::size_t index = 0;
    for (const auto& other : component.gameObject().components()) {
        if (other.get() == &component) break;
        const Component& each = *other;
        if (typeid(each) == typeid(component)) ++index;
    }
    path.append("#").append(info->name);
    // The first of its type gets no suffix; the second BoxCollider on "Gate" becomes
    // "Gate#BoxCollider[1]".
    if (index > 0) path.append("[").append(std::to_string(index)).append("]");
    return path;
}

}  // namespace engine
