#pragma once
// What a field consults when it reads a value from a scene file or writes one to a dump: the scene whose
// objects references name, and the registry that names component types.

#include <string>
#include <unordered_map>
#include <vector>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;
class GameObject;
class Scene;
class TypeRegistry;

class ValueContext {
public:
    ValueContext(const TypeRegistry& registry, const Scene* scene) : registry_(registry), scene_(scene) {}

    const TypeRegistry& registry() const { return registry_; }

    // References as written in scene files: "Player/Main Camera" names an object (inactive ones too),
    // "Player#PlayerInteraction" a component of a registered type on it, "Gate#BoxCollider[1]" the second
    // of that type on the object. Nullptr with `problem` set when
    // nothing matches.
    GameObject* FindObject(std::string_view path, std::string& problem) const;
    // For a loader, once every object of the scene exists and while nothing renames or moves them: root
    // objects are then found by name at once instead of by walking every object for each reference.
    void IndexRoots();
    Component* FindComponent(std::string_view reference, std::string& problem) const;

    // The registered name of a C++ type, or "component" when it is not registered (an abstract base).
    std::string TypeName(std::type_index type) const;

    // References as dumps write them: the object's path, and "path#Type" for a component ("path#Type[N]"
    // for the N-th after the first of its type on the object).
    static std::string PathOf(const GameObject& object);
    std::string ReferenceTo(const Component& component) const;

private:
    const TypeRegistry& registry_;
    const Scene* scene_;
    std::unordered_map<std::string_view, std::vector<GameObject*>> rootsByName_;  // in creation order
    bool rootsIndexed_ = false;
};

}  // namespace engine
