/*
 * Turns a parsed scene file into a Scene in stages: templates are expanded over the whole object
 * list, FileBuild creates the objects with bare components, and then it sets the components'
 * fields. The pending list carries each component from the first pass to the second, with a
 * pointer to its JSON. Mistakes are collected as problems instead of ending the build at the first
 * one, so a single run can report many. Load is the strict way in, giving up the scene on any
 * problem, while the Build functions return what was built together with the problems.
 */
#include "engine/content/SceneLoader.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/content/EventBindings.h"
#include "engine/content/OperationTarget.h"
#include "engine/content/TemplateExpander.h"
#include "engine/registry/JsonFile.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/ValueCodec.h"

namespace engine {
namespace {

// A key outside this list is reported as unknown, so a new object key has to be added here as well
// as read in CreateObject.
constexpr std::string_view kObjectKeys[] = {"name",  "tag",      "active",     "position", "rotation",
                                            "scale", "template", "components", "children"};

bool IsObjectKey(std::string_view key) {
    for (std::string_view known : kObjectKeys) {
        if (key == known) return true;
    }
    return false;
}

// A component created in the first pass, waiting for its fields.
struct PendingComponent {
    Component* component;
    const TypeInfo* type;
    // Points into the expanded scene JSON, which has to stay alive and unchanged until SetFields
    // has returned.
    const Json* fields;
    std::string objectPath;
};

// One build of one file: creates objects and components, then sets fields.
class FileBuild {
public:
    FileBuild(const TypeRegistry& registry, std::string file, Scene& scene)
        : registry_(registry), file_(std::move(file)), scene_(scene), context_(registry, &scene) {}

    std::vector<SceneProblem> problems;

    // Each object adds its components to pending_ before its children add theirs, so SetFields
    // later visits components in file order, parents first.
    void CreateObjects(const Json& objects) {
        for (const Json& object : objects) CreateObject(object, nullptr, "");
    }

    // Fields are set in the order their type registered them (a slider's range before its value), so
    // the order of keys in the file does not matter. Asset fields of every component come first: the
    // objects a model spawns for its nodes are then there for references to name.
    void SetFields() {
        // Called here and not in the constructor, because the file's objects do not exist until
        // CreateObjects has run.
        context_.IndexRoots();
        // Problems of asset fields, reported in the second pass where the field comes.
        std::map<std::pair<const Component*, const FieldInfo*>, std::string> refusedAssets;
        for (const PendingComponent& pending : pending_) {
            for (const FieldInfo& field : pending.type->fields) {
                const auto value = pending.fields->find(field.name);
                std::string problem;
                // The read comes last in the condition, so it runs only for an asset field the
                // file gives a value. An asset field left out keeps what the component was created
                // with.
                if (field.isAsset && value != pending.fields->end() &&
                    !field.read(*pending.component, *value, context_, problem))
                    refusedAssets.emplace(std::pair{pending.component, &field}, std::move(problem));
            }
        }
        for (const PendingComponent& pending : pending_) {
            const Json& fields = *pending.fields;
            // Goes through the file's keys to catch those the type does not know; the loop over
            // registered fields below would pass over them silently. "enabled" is accepted without
            // being registered, but only on behaviours.
            for (const auto& [key, value] : fields.items()) {
                const bool isEnabledFlag = key == "enabled" && pending.type->isBehaviour;
                if (isEnabledFlag) SetEnabled(pending, value);
                if (key != "type" && !isEnabledFlag && !pending.type->FindField(key)) {
                    Report(pending.objectPath, pending.type->name + "." + key, "unknown field");
                }
            }
            for (const FieldInfo& field : pending.type->fields) {
                const auto value = fields.find(field.name);
                bool set = true;
                if (!field.isAsset) {
                    // A field left out counts as set, so a required one is still checked, with the
                    // value the component was created with.
                    set = value == fields.end() || SetField(pending, field, *value);
                } else if (const auto refused = refusedAssets.find({pending.component, &field});
                           refused != refusedAssets.end()) {
                    Report(pending.objectPath, pending.type->name + "." + field.name, refused->second);
                    set = false;
                }
                // A value that could not be read is reported already: no second line saying it is empty.
                if (set && field.required) CheckRequired(pending, field);
            }
            // Checked now and not when the component is added, since the file may list the needed
            // component after the one that needs it.
            for (const RequiredComponent& required : pending.type->requiredComponents) {
                if (!required.present(pending.component->gameObject())) {
                    Report(pending.objectPath, pending.type->name,
                           "needs a " + context_.TypeName(required.type) + " on the same object");
                }
            }
        }
    }

private:
    void Report(const std::string& objectPath, std::string field, std::string problem) {
        problems.push_back({file_, objectPath, std::move(field), std::move(problem)});
    }

    // Reads `key` into `out` and tells whether it succeeded. A missing key and an unreadable value
    // both give false, but only the second is reported, so callers can simply skip the setter and
    // leave the object's default in place.
    template <class V>
    bool ReadObjectValue(const Json& object, const char* key, V& out, const std::string& path) {
        const auto found = object.find(key);
        if (found == object.end()) return false;
        std::string problem;
        if (ValueCodec<V>::Read(*found, out, context_, problem)) return true;
        Report(path, key, problem);
        return false;
    }

    // Creates one object, then its components, then its children by calling itself with this
    // object's transform as their parent. A bad key or value is reported and the rest of the
    // object is still built; only an entry that is no JSON object is dropped whole.
    void CreateObject(const Json& object, Transform* parent, const std::string& parentPath) {
        if (!object.is_object()) {
            Report(parentPath, "", "expected an object, found " + object.dump());
            return;
        }
        std::string name = "GameObject";
        // The name itself may be unreadable, and that problem needs a path before the name is
        // known. Under "Room" it is filed as "Room/GameObject".
        const std::string unnamedPath = parentPath.empty() ? name : parentPath + "/" + name;
        ReadObjectValue(object, "name", name, unnamedPath);
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

        GameObject& created = scene_.CreateObject(name, parent);
        for (const auto& [key, value] : object.items()) {
            if (!IsObjectKey(key)) Report(path, "", "unknown key \"" + key + "\"");
        }
        ReadObjectValue(object, "tag", created.tag, path);
        Vec3 vector{0.0f};
        if (ReadObjectValue(object, "position", vector, path)) created.transform().SetLocalPosition(vector);
        // Shares `vector` with the position above. That is harmless because each setter runs only
        // after its own read succeeded, so a position cannot end up as the scale.
        if (ReadObjectValue(object, "scale", vector, path)) created.transform().SetLocalScale(vector);
        Quat rotation = IdentityRotation();
        if (ReadObjectValue(object, "rotation", rotation, path))
            created.transform().SetLocalRotation(rotation);
        bool active = true;
        if (ReadObjectValue(object, "active", active, path)) created.SetActive(active);

        if (const auto components = object.find("components"); components != object.end()) {
            if (components->is_array()) {
                for (const Json& component : *components) AddComponent(created, component, path);
            } else {
                Report(path, "components", "expected a list of components");
            }
        }
        if (const auto children = object.find("children"); children != object.end()) {
            if (children->is_array()) {
                for (const Json& child : *children) CreateObject(child, &created.transform(), path);
            } else {
                Report(path, "children", "expected a list of objects");
            }
        }
    }

    void AddComponent(GameObject& object, const Json& component, const std::string& path) {
        // Asking a const Json for a missing key with [] is not allowed, hence the test with
        // contains first.
        const Json* type = component.is_object() && component.contains("type") ? &component["type"] : nullptr;
        if (!type || !type->is_string()) {
            Report(path, "", "expected a component {\"type\": ..., fields...}, found " + component.dump());
            return;
        }
        const TypeInfo* info = registry_.Find(type->get_ref<const std::string&>());
        if (!info) {
            Report(path, type->get<std::string>(), "unknown component type");
            return;
        }
        // Only a known type gets this far, so an unknown one is reported once and its fields are
        // never looked at.
        pending_.push_back({&info->addTo(object), info, &component, path});
    }

    void SetEnabled(const PendingComponent& pending, const Json& value) {
        bool enabled = true;
        std::string problem;
        if (ValueCodec<bool>::Read(value, enabled, context_, problem)) {
            // The cast relies on the caller, which takes this path only for types registered as
            // behaviours.
            static_cast<Behaviour*>(pending.component)->SetEnabled(enabled);
        } else {
            Report(pending.objectPath, pending.type->name + ".enabled", problem);
        }
    }

    // False after reporting why the value cannot be set.
    bool SetField(const PendingComponent& pending, const FieldInfo& info, const Json& value) {
        const std::string field = pending.type->name + "." + info.name;
        std::string problem;
        // Event fields are handled first: their value becomes listeners and never reaches the
        // reader checks below.
        if (info.bind) {
            Bind(pending, info, value, field);
            return true;
        }
        if (!info.read) {
            Report(pending.objectPath, field, "is read-only");
        } else if (info.isState) {
            Report(pending.objectPath, field, "field is runtime state");
        } else if (!info.read(*pending.component, value, context_, problem)) {
            Report(pending.objectPath, field, problem);
        } else {
            return true;
        }
        return false;
    }

    // A required reference (or list of them) that names nothing would be dereferenced once the scene runs.
    void CheckRequired(const PendingComponent& pending, const FieldInfo& info) {
        // A conditional requirement counts only while the field named by requiredWhen reads true.
        // That name must be a registered field with a writer, as the result is used directly.
        // Fields are set and checked one by one in registration order, so a plain field registered
        // after this one would still show its old value here.
        if (!info.requiredWhen.empty() &&
            pending.type->FindField(info.requiredWhen)->write(*pending.component, context_) != true) {
            return;
        }
        // Asks the component, not the file, what it now holds. Null and [] count as empty, and a
        // list such as ["A", null] fails for its one null.
        const Json value = info.write(*pending.component, context_);
        const bool empty = value.is_null() || (value.is_array() && value.empty());
        const bool holdsNull = value.is_array() && std::any_of(value.begin(), value.end(),
                                                               [](const Json& e) { return e.is_null(); });
        if (empty || holdsNull) {
            const std::string unless =
                info.requiredWhen.empty() ? "" : " while " + info.requiredWhen + " is true";
            Report(pending.objectPath, pending.type->name + "." + info.name,
                   "is required" + unless + ": the component cannot run without it");
        }
    }

    // Event fields: each "Object/Path#Type.Operation" or "Object/Path.Operation", with or without a fixed
    // argument, becomes a listener calling that operation.
    void Bind(const PendingComponent& pending, const FieldInfo& info, const Json& value,
              const std::string& field) {
        // A single binding may stand without brackets; it is wrapped so that the loop sees a list
        // of one.
        const Json bindings = value.is_array() ? value : Json::array({value});
        for (const Json& binding : bindings) {
            const std::string text = binding.is_string() ? binding.get<std::string>() : "";
            const Result<OperationTarget> target = OperationTarget::Parse(text);
            // A binding that cannot be parsed or resolved is reported and skipped, and the others
            // in the list are still bound.
            if (!target) {
                Report(pending.objectPath, field, target.problem() + ", found " + binding.dump());
                continue;
            }
            // Resolved while loading, so a target that cannot be found is reported against this
            // field instead of coming up when the event fires.
            Result<BoundOperation> operation = BoundOperation::Resolve(*target, context_);
            if (!operation) {
                Report(pending.objectPath, field, operation.problem());
                continue;
            }
            // The operation is moved into the listener, which then owns it and does not depend on
            // this loop's variables.
            info.bind(*pending.component,
                      [operation = std::move(*operation)](const OperationArgument& argument) {
                          operation.Call(argument);
                      });
            // Keeps the text from the file beside the listener, since a bound function cannot be
            // turned back into text; the state dump lists it for the field.
            scene_.System<EventBindings>().Add(*pending.component, info.name, text);
        }
    }

    const TypeRegistry& registry_;
    std::string file_;
    Scene& scene_;
    ValueContext context_;
    std::vector<PendingComponent> pending_;
};

}  // namespace

SceneLoader::Build SceneLoader::BuildJson(const Json& sceneFile, const std::string& displayName,
                                          int buildIndex) const {
    Build build;
    // The scene is named after the file without folder and extension: "scenes/Level1.json" gives
    // "Level1".
    const std::string sceneName = std::filesystem::path(displayName).stem().string();
    build.scene = std::make_unique<Scene>(sceneName, buildIndex);
    const Json* objects =
        sceneFile.is_object() && sceneFile.contains("objects") ? &sceneFile["objects"] : nullptr;
    // Without an object list the build ends here, and the caller still gets the empty scene along
    // with the problem.
    if (!objects || !objects->is_array()) {
        build.problems.push_back({displayName, "", "", "expected {\"objects\": [...]}"});
        return build;
    }
    // Stray top-level keys are reported, but the objects are built all the same so that their
    // problems show up in the same run.
    for (const auto& [key, value] : sceneFile.items()) {
        if (key != "objects") build.problems.push_back({displayName, "", "", "unknown key \"" + key + "\""});
    }
    // One expander serves the whole file, so the object budget and the templates already read are
    // shared by all its root objects.
    TemplateExpander templates;
    std::vector<TemplateExpander::Problem> templateProblems;
    Json expanded = Json::array();
    for (const Json& object : *objects) {
        // An unnamed object gets the name CreateObject will give it, so template problems and
        // build problems show the same path.
        const Json name = object.is_object() ? object.value("name", Json("GameObject")) : Json();
        expanded.push_back(
            templates.Expand(object, name.is_string() ? name.get<std::string>() : "", templateProblems));
    }
    for (auto& [objectPath, problem] : templateProblems)
        build.problems.push_back({displayName, objectPath, "", problem});
    if (templates.overBudget()) return build;  // cut short: building what there is says nothing more

    // The pass keeps pointers into `expanded`, which therefore must not change or go away before
    // SetFields is done. The order of the two calls is fixed as well: SetFields works through the
    // list CreateObjects fills.
    FileBuild pass(registry_, displayName, *build.scene);
    pass.CreateObjects(expanded);
    pass.SetFields();
    build.problems.insert(build.problems.end(), pass.problems.begin(), pass.problems.end());
    return build;
}

SceneLoader::Build SceneLoader::BuildFile(const std::filesystem::path& file, const std::string& displayName,
                                          int buildIndex) const {
    const Result<Json> parsed = ReadJsonFile(file, "scene file");
    // The only build without a scene: BuildJson makes one even for a malformed file, so a null
    // scene means the JSON could not be read.
    if (!parsed) return {nullptr, {{displayName, "", "", parsed.problem()}}};
    return BuildJson(*parsed, displayName, buildIndex);
}

std::unique_ptr<Scene> SceneLoader::Load(const std::filesystem::path& file, const std::string& displayName,
                                         int buildIndex, std::vector<SceneProblem>& problems) const {
    Build build = BuildFile(file, displayName, buildIndex);
    // A single problem is enough to refuse the scene; the partly built one is then destroyed
    // together with `build`.
    if (build.problems.empty()) return std::move(build.scene);
    problems.insert(problems.end(), build.problems.begin(), build.problems.end());
    return nullptr;
}

}  // namespace engine
