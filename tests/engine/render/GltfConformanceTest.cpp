// The glTF validator's sample files (tests/fixtures/conformance/gltf-validator, with its licence and its
// reports summed up in expected.tsv): every file is read without a crash or a hang, files the validator
// finds no error in load, and files whose data cannot be used are refused naming the file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ModelFile.h"

namespace {

const std::filesystem::path kFolder =
    std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/conformance/gltf-validator";

struct Case {
    std::string file;
    int errors = 0;
    std::set<std::string> codes;
};

std::vector<Case> ReadCases() {
    std::vector<Case> cases;
    std::ifstream table(kFolder / "expected.tsv");
    std::string line;
    std::getline(table, line);  // the header
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        Case c;
        std::string errors, codes;
        std::getline(fields, c.file, '\t');
        std::getline(fields, errors, '\t');
        std::getline(fields, codes, '\t');
        c.errors = std::stoi(errors);
        std::istringstream list(codes);
        for (std::string code; std::getline(list, code, ',');) c.codes.insert(code);
        cases.push_back(std::move(c));
    }
    return cases;
}

// Validator errors that leave the data unusable: what they point at is not there or not readable.
const std::set<std::string> kUnusable = {
    "UNRESOLVED_REFERENCE", "INVALID_JSON", "ACCESSOR_TOO_LONG", "BUFFER_VIEW_TOO_LONG", "ACCESSOR_INDEX_OOB",
    "NODE_LOOP", "NODE_PARENT_OVERRIDE", "IO_ERROR", "BUFFER_BYTE_LENGTH_MISMATCH",
};

// Files that go the other way, and why.
const std::map<std::string, std::string> kExceptions = {
    {"accessor/unknown_type.gltf", "tinygltf refuses an accessor type it does not know"},
    {"buffer/data_uri.glb", "tinygltf reads base64 data URIs only"},
    {"buffer/non_relative_uri.gltf", "side files come from the model's folder, never from the network"},
    {"buffer/valid_placeholder.glb", "tinygltf refuses a buffer longer than the file's binary chunk"},
    {"image/unrecognized_format.gltf", "an image stb_image cannot decode is refused, not drawn untextured"},
    {"json/integer_written_as_float.gltf", "tinygltf refuses 1.0 where the format wants an integer"},
    {"mesh/valid.gltf", "tinygltf refuses triangle indices without a buffer view"},
    {"root/named_objects.gltf", "its mesh lies in a buffer the file leaves out: nothing to draw"},
    {"root/unused_objects.gltf", "its mesh lies in a buffer the file leaves out: nothing to draw"},
    {"glb/bom.glb", "a byte-order mark before the JSON is read past"},
    {"json/bom.gltf", "a byte-order mark before the JSON is read past"},
};

TEST(GltfConformanceTest, UsableFilesLoadAndUnusableOnesAreRefusedNamingTheFile) {
    const std::vector<Case> cases = ReadCases();
    ASSERT_GT(cases.size(), 200u) << "expected.tsv was not found or is cut short";
    for (const Case& c : cases) {
        const std::filesystem::path file = kFolder / "cases" / c.file;
        const auto model = engine::LoadModelFile(file);
        const bool unusable = std::any_of(c.codes.begin(), c.codes.end(), [](const std::string& code) { return kUnusable.count(code) > 0; });
        const bool exception = kExceptions.count(c.file) > 0;
        if (c.errors == 0) {
            EXPECT_NE(model.ok(), exception) << c.file << (model ? "" : ": " + model.problem());
        } else if (unusable) {
            EXPECT_EQ(model.ok(), exception) << c.file << " has " << *c.codes.begin();
        }
        if (!model) {
            EXPECT_THAT(model.problem(), ::testing::StartsWith(file.string() + ": ")) << "names the file";
            EXPECT_EQ(model.problem().find('\n'), std::string::npos) << "one line: " << model.problem();
        }
    }
}

}  // namespace
