#include "engine/registry/ValueContext.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject* ValueContext::FindObject(std::string_view path, std::string& problem) const {
    GameObject* object = nullptr;
    if (rootsIndexed_) {
        // The same answer as Scene::Find: the first root of that name under which the rest leads.
        const std::size_t slash = path.find('/');
        if (auto found = rootsByName_.find(path.substr(0, slash)); found != rootsByName_.end()) {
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

void ValueContext::IndexRoots() {
    rootsByName_.clear();
    if (scene_) {
        for (const auto& object : scene_->objects()) {
            if (!object->transform().parent()) rootsByName_[object->name].push_back(object.get());
        }
    }
    rootsIndexed_ = scene_ != nullptr;
}

Component* ValueContext::FindComponent(std::string_view reference, std::string& problem) const {
    const std::size_t hash = reference.find('#');
    const std::string_view path = reference.substr(0, hash);
    const std::string_view typeName = reference.substr(hash + 1);
    GameObject* object = FindObject(path, problem);
    if (!object) return nullptr;
    const TypeInfo* type = registry_.Find(typeName);
    if (!type) {
        problem = "unknown type \"" + std::string(typeName) + "\" in \"" + std::string(reference) + "\"";
        return nullptr;
    }
    for (const auto& component : object->components()) {
        if (std::type_index(typeid(*component)) == type->type) return component.get();
    }
    problem = "object \"" + std::string(path) + "\" has no " + type->name;
    return nullptr;
}

std::string ValueContext::TypeName(std::type_index type) const {
    const TypeInfo* info = registry_.Find(type);
    return info ? info->name : "component";
}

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
    return info ? path + "#" + info->name : path;
}

}  // namespace engine
