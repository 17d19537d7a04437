// nightwake assign-ids SCENE [--all]
// Writes fresh save ids into a scene file: every save-id field of its components (the registered save-key
// fields: a door's saveId, an item's id and id2, a key-placement event's saveId) that is empty, missing
// or a repeat of an earlier one gets a new id drawn as AssignIDs draws them; with --all every one is
// renewed. New ids differ from each other and from every id and name already in the file. Only the
// changed values are edited in the file's text, so its layout and key order stay as they were. Prints
// how many ids it wrote. Exit codes: 0 done, 1 the file cannot be read, parsed or written, 2 a malformed
// command line.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/catalog/AllTypes.h"
#include "app/commands/Commands.h"
#include "core/AssignIDs.h"
#include "engine/base/FileRead.h"
#include "engine/registry/JsonFile.h"
#include "engine/registry/JsonSpans.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Random.h"

namespace nightwake {
namespace {

struct AssignIdsSettings {
    std::string scene;
    bool all = false;
};

// One change to the file's text: `length` bytes at `offset` replaced by `text`.
struct TextEdit {
    std::size_t offset;
    std::size_t length;
    std::string text;
};

std::string Quoted(const std::string& id) {
    return engine::Json(id).dump();
}

// Every string already in the file that could serve as a key: save ids and object names.
std::set<std::string> KeysInFile(std::string_view text, const std::vector<engine::JsonObjectSpan>& objects) {
    std::set<std::string> keys;
    for (const engine::JsonObjectSpan& object : objects) {
        for (const engine::JsonMemberSpan& member : object.members) {
            if (member.isString) keys.insert(engine::JsonStringAt(text, member));
        }
    }
    return keys;
}

std::string FreshId(std::set<std::string>& taken) {
    std::string id;
    do id = game::AssignIDs::NewId();
    while (!taken.insert(id).second);
    return id;
}

// The edits that give every save-id field of every component its own id.
std::vector<TextEdit> PlanEdits(std::string_view text, bool all) {
    const std::vector<engine::JsonObjectSpan> objects = engine::JsonObjectSpans(text);
    std::set<std::string> taken = KeysInFile(text, objects);
    std::set<std::string> kept;
    std::vector<TextEdit> edits;
    for (const engine::JsonObjectSpan& object : objects) {
        const engine::JsonMemberSpan* typeName = object.Find("type");
        if (!typeName || !typeName->isString) continue;
        const engine::TypeInfo* type = RegisteredTypes().Find(engine::JsonStringAt(text, *typeName));
        if (!type) continue;
        for (const engine::FieldInfo& field : type->fields) {
            if (!field.isSaveKey) continue;
            const engine::JsonMemberSpan* member = object.Find(field.name);
            if (!member) {
                // Missing: added right after the type, on its line.
                edits.push_back(
                    {typeName->valueEnd, 0, ", " + Quoted(field.name) + ": " + Quoted(FreshId(taken))});
                continue;
            }
            if (!member->isString) continue;  // a wrong value is the checker's to report
            const std::string current = engine::JsonStringAt(text, *member);
            if (!all && !current.empty() && kept.insert(current).second) continue;
            edits.push_back(
                {member->valueBegin, member->valueEnd - member->valueBegin, Quoted(FreshId(taken))});
        }
    }
    return edits;
}

bool WriteAtomically(const std::filesystem::path& file, const std::string& bytes) {
    const std::filesystem::path staging = file.string() + ".assign-ids";
    {
        std::ofstream out(staging, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(staging, file, error);
    if (error) std::filesystem::remove(staging, error);
    return !error;
}

int AssignIds(const AssignIdsSettings& settings) {
    auto fail = [&](const std::string& problem) {
        std::fprintf(stderr, "nightwake assign-ids: %s: %s\n", settings.scene.c_str(), problem.c_str());
        return kExitFailure;
    };
    const engine::Result<std::string> read =
        engine::ReadWholeFile(settings.scene, "scene file", engine::kMaxTextFileBytes);
    if (!read) return fail(read.problem());
    const std::string& text = *read;
    const engine::Result<engine::Json> parsed = engine::ParseJson(text);
    if (!parsed) return fail(parsed.problem());
    if (!parsed->is_object()) return fail("a scene file holds one JSON object");

    engine::Random::InitState(std::random_device{}());
    std::vector<TextEdit> edits = PlanEdits(text, settings.all);
    std::sort(edits.begin(), edits.end(),
              [](const TextEdit& a, const TextEdit& b) { return a.offset < b.offset; });
    std::string edited = text;
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
        edited.replace(edit->offset, edit->length, edit->text);
    if (!edits.empty() && !WriteAtomically(settings.scene, edited)) return fail("cannot write the file");
    std::printf("%s: %zu save id%s written\n", settings.scene.c_str(), edits.size(),
                edits.size() == 1 ? "" : "s");
    return kExitOk;
}

CommandRunner AddAssignIdsCommand(CLI::App& cli) {
    auto settings = std::make_shared<AssignIdsSettings>();
    CLI::App* assign = cli.add_subcommand(
        "assign-ids", "write fresh save ids into a scene file where they are empty or repeated");
    assign->add_option("scene", settings->scene, "the scene file to edit")->required();
    assign->add_flag("--all", settings->all, "renew every save id, not only the empty and repeated ones");
    return [settings] { return AssignIds(*settings); };
}

const bool registered = RegisterCommand("assign-ids", AddAssignIdsCommand);

}  // namespace
}  // namespace nightwake
