/*
 * Builds a scene with the loader, without starting its lifecycle, then walks the built objects for
 * save keys that clash. Both public checks hand their build to CheckBuild, which keeps the
 * loader's problems in front and adds the key problems after them. Keys are read back from the
 * built components through the registry, so what is compared is the value a field ended up with,
 * not the text in the file.
 */
#include "engine/content/SceneChecker.h"

#include <algorithm>

#include "engine/content/SceneLoader.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

// Where a save key was first seen.
struct KeyUse {
    std::string key;
    std::string objectPath;
    std::string field;
};

}  // namespace

std::vector<SceneProblem> SceneChecker::Check(const std::filesystem::path& file,
                                              const std::string& displayName, Counts* counts) const {
    return CheckBuild(SceneLoader(registry_).BuildFile(file, displayName, -1), displayName, counts);
}

std::vector<SceneProblem> SceneChecker::CheckJson(const Json& sceneFile,
                                                  const std::string& displayName) const {
    return CheckBuild(SceneLoader(registry_).BuildJson(sceneFile, displayName, -1), displayName, nullptr);
}

std::vector<SceneProblem> SceneChecker::CheckBuild(SceneLoader::Build build, const std::string& displayName,
                                                   Counts* counts) const {
    std::vector<SceneProblem> problems = std::move(build.problems);
    // A file that could not be read or parsed has no scene, and the counts then stay as they were.
    if (!build.scene) return problems;

    const ValueContext context(registry_, build.scene.get());
    std::vector<KeyUse> uses;
    auto listed = [](const std::vector<std::string>& keys, const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    auto use = [&](std::string key, const std::string& objectPath, std::string field, bool objectName) {
        if (key.empty()) return;  // not configured: filled in at run time
        // A shared key used as an object's name passes this test but still goes through the list
        // below, so a second object of that name is reported.
        if (listed(fixedKeys_, key) && !(objectName && listed(nameSharedKeys_, key))) {
            problems.push_back({displayName, objectPath, field,
                                "save key \"" + key + "\" is a fixed key of the save store"});
            return;
        }
        // Only the first use is kept: with three objects on key "d1", the second and the third are
        // both reported against the first.
        for (const KeyUse& earlier : uses) {
            if (earlier.key != key) continue;
            problems.push_back({displayName, objectPath, field,
                                "save key \"" + key + "\" is also used by " + earlier.objectPath + " (" +
                                    earlier.field + ")"});
            return;
        }
        uses.push_back({std::move(key), objectPath, std::move(field)});
    };

    for (const auto& object : build.scene->objects()) {
        if (counts) {
            ++counts->objects;
            counts->components += object->components().size();
        }
        const std::string path = ValueContext::PathOf(*object);
        for (const auto& component : object->components()) {
            const TypeInfo* type = registry_.Find(*component);
            if (!type) continue;
            if (type->objectNameIsSaveKey) use(object->name, path, type->name + " (object name)", true);
            for (const FieldInfo& field : type->fields) {
                if (!field.isSaveKey || !field.write) continue;
                const Json value = field.write(*component, context);
                // A key that is not a string is compared by its JSON text, so the number 5 and the
                // string "5" clash.
                use(value.is_string() ? value.get<std::string>() : value.dump(), path,
                    type->name + "." + field.name, false);
            }
        }
    }
    return problems;
}

}  // namespace engine
