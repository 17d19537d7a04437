// A skinned glTF model in a scene file: its nodes as child objects, clips played by the animator's
// controller (keyframes, STEP, cross-fades), LateUpdate's last word on a bone, visibility from the posed
// mesh, and bad files refused naming themselves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/content/SceneChecker.h"
#include "engine/content/SceneLoader.h"
#include "engine/registry/ContentPath.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SkinnedStrip.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Json;
using engine::Quat;
using engine::Vec3;

// Fifty of these frames make one second, so a frame count in the tests below turns into clip time
// by dividing by 50.
constexpr float kStep = 0.02f;

// Takes degrees because the expected turns are worked out in degrees; glm::angleAxis wants
// radians.
Quat TurnZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1));
}

// Writes a fixed rotation into a bone in Update or in LateUpdate.
class BoneWriter : public engine::Behaviour {
public:
    // Filled in from the object path in the scene file. It is used without a check, so a scene
    // that runs frames with this component has to name a bone.
    engine::Ref<engine::Transform> bone;
    // Picks which of the two callbacks writes, so the bone is written once a frame by this
    // component and the other callback leaves it alone.
    bool late = true;
    // Turns about X, while the bend clip turns Tip about Z, so a check can tell this rotation from
    // a posed one. It is not a registered field, so scene files cannot change it and tests read it
    // back from the component.
    Quat rotation = glm::angleAxis(glm::radians(30.0f), Vec3(1, 0, 0));

    void Update() override {
        if (!late) bone->SetLocalRotation(rotation);
    }
    void LateUpdate() override {
        if (late) bone->SetLocalRotation(rotation);
    }
};

class SkinnedModelTest : public testing_support::EngineFixture {
protected:
    // Everything a build looks up has to be in place first: the component types by name, the model
    // file under the temporary folder, and that folder as the content root that
    // "models/strip.gltf" is resolved against. The controller is not written here, because each
    // test supplies its own.
    SkinnedModelTest() {
        engine::RegisterRenderTypes(registry);
        engine::RegisterAnimationTypes(registry);
        registry.Add<BoneWriter>("BoneWriter").Field("bone", &BoneWriter::bone).Field("late", &BoneWriter::late);
        testing_support::SkinnedStrip().Write(content / "models/strip.gltf");
        engine::SetContentRoot(content.path());
    }
    // The content root is set through a free function and would otherwise stay set after the test.
    // This body runs before the members are destroyed, so the root is cleared while the folder
    // object still exists.
    ~SkinnedModelTest() override { engine::SetContentRoot({}); }

    // Writes to the path that Monster() names, replacing an earlier controller, so call it before
    // LoadObjects. The stream is a temporary that closes at the end of the statement, which puts
    // the text on disk before anything reads it.
    void WriteController(const std::string& text) {
        std::filesystem::create_directories(content / "animations");
        std::ofstream(content / "animations/strip.controller.json") << text;
    }

    // The extra text is pasted straight after the Animator entry inside the components array, so
    // it must begin with a comma. With the empty default the array closes right after the
    // Animator.
    static std::string Monster(const std::string& extraComponents = "") {
        return R"({"name": "Monster", "components": [
            {"type": "SkinnedMeshRenderer", "model": "models/strip.gltf"},
            {"type": "Animator", "controller": "animations/strip.controller.json"})" +
               extraComponents + "]}";
    }

    // Takes one or more JSON objects separated by commas and returns the build with its problems
    // instead of failing, so that tests of refused files can look at them. The name "level.json"
    // is what the reported problems start with.
    engine::SceneLoader::Build Build(const std::string& objects) {
        return engine::SceneLoader(registry).BuildJson(Json::parse(R"({"objects": [)" + objects + "]}"),
                                                       "level.json", 1);
    }

    // Each problem is reported as a non-fatal failure before the scene is asserted, so the output
    // shows the reasons and not just a missing scene. The assertion returns from this helper only;
    // the calling test carries on after it.
    void LoadObjects(const std::string& objects) {
        auto build = Build(objects);
        for (const auto& problem : build.problems) ADD_FAILURE() << problem.ToString();
        ASSERT_TRUE(build.scene);
        engine_.scenes().Activate(std::move(build.scene));
    }

    // The reference belongs to the active scene. Fetch it again after UnloadCurrent or another
    // LoadObjects, as the tests that loop over several scenes do.
    engine::Transform& Bone(const char* path) {
        engine::GameObject* object = scene().Find(path);
        EXPECT_TRUE(object) << path;
        return object->transform();
    }
    engine::Animator& AnimatorOf(const char* path) { return *scene().Find(path)->GetComponent<engine::Animator>(); }

    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so the limit of 1 - 1e-6 lets
    // through a difference of about 0.16 degrees. The message prints angles only, so two equal
    // numbers there mean that the axes differ.
    static void ExpectRotation(Quat actual, Quat expected, const std::string& what) {
        EXPECT_GT(std::abs(glm::dot(actual, expected)), 1.0f - 1e-6f)
            << what << ": " << glm::degrees(glm::angle(actual)) << " degrees, expected "
            << glm::degrees(glm::angle(expected));
    }

    testing_support::TempFolder content;
    engine::TypeRegistry registry;
};

// Names no default state; the tests that use it expect its single state to play from the first
// frame.
constexpr const char* kBendController = R"({"states": [{"name": "bend", "clip": "bend", "loop": true}]})";

TEST_F(SkinnedModelTest, NodesBecomeChildObjectsThatReferencesInTheFileReach) {
    WriteController(kBendController);
    // The bone path leads to an object that exists only because the model's nodes were turned into
    // objects, so it can resolve only once those have been created.
    LoadObjects(Monster(R"(, {"type": "BoneWriter", "bone": "Monster/Armature/Root/Tip"})"));

    // No frame is run in this test, so the position read here is the one the node got at load.
    engine::Transform& tip = Bone("Monster/Armature/Root/Tip");
    EXPECT_EQ(tip.localPosition(), Vec3(0, 1, 0)) << "the node's rest pose";
    EXPECT_TRUE(scene().Find("Monster/Armature/Strip"));
    EXPECT_EQ(scene().Find("Monster")->GetComponent<BoneWriter>()->bone.get(), &tip)
        << "a reference later in the file names a node object";
}

// After N frames of 0.02 s the clip has played N * 0.02 s: Tip turns linearly to 90 degrees in 1 s, Root
// steps to z = 1 at 0.5 s, and the looping clip starts over after 1 s.
TEST_F(SkinnedModelTest, BonesFollowTheClipsKeyframes) {
    WriteController(kBendController);
    struct Case {
        int frames;
        float turn;
        float rootZ;
    };
    // 20 frames are 0.4 s, so 36 degrees and still before the step; 30 frames are 0.6 s, so 54
    // degrees and past it. 60 frames are 1.2 s, which wraps to 0.2 s and gives 18 degrees with z
    // back at 0. No case lands on 0.5 s or 1 s itself, where the rounding of the summed frame
    // times would decide the result.
    for (const Case& c : {Case{1, 1.8f, 0}, Case{20, 36, 0}, Case{30, 54, 1}, Case{45, 81, 1}, Case{60, 18, 0}}) {
        // Each case loads a new scene so that its clip starts at time 0; carrying on in the old
        // one would add the frames of the cases before.
        LoadObjects(Monster());
        Frames(c.frames, kStep);
        const std::string label = std::to_string(c.frames) + " frames";
        ExpectRotation(Bone("Monster/Armature/Root/Tip").localRotation(), TurnZ(c.turn), label);
        EXPECT_NEAR(Bone("Monster/Armature/Root").localPosition().z, c.rootZ, 1e-5f) << label;
        EXPECT_EQ(Bone("Monster/Armature/Root/Tip").localPosition(), Vec3(0, 1, 0)) << "not animated: kept";
        engine_.scenes().UnloadCurrent();
    }
}

TEST_F(SkinnedModelTest, ABoolParameterCrossFadesIntoTheNextState) {
    // The parameter "bent" appears only in the conditions. Until SetBool is called the animator
    // has to stay in "rest", which the first ten frames check. The second transition has no
    // "fade", which the end of the test relies on.
    WriteController(R"({"defaultState": "rest",
        "states": [{"name": "rest", "clip": "rest"}, {"name": "bend", "clip": "bend", "loop": false}],
        "transitions": [{"from": "rest", "to": "bend", "when": {"bent": true}, "fade": 0.5},
                        {"from": "any", "to": "rest", "when": {"bent": false}}]})");
    LoadObjects(Monster());
    engine::Transform& tip = Bone("Monster/Armature/Root/Tip");
    engine::Animator& animator = AnimatorOf("Monster");
    Frames(10, kStep);
    EXPECT_EQ(animator.stateName(), "rest");
    ExpectRotation(tip.localRotation(), TurnZ(0), "at rest");

    animator.SetBool("bent", true);
    Frames(10, kStep);
    // 0.2 s into "bend" (turned 18 degrees) and 0.2 s into the 0.5 s fade from the unturned rest.
    EXPECT_EQ(animator.stateName(), "bend");
    // The time counts from the change of state, not from the load: the ten frames spent in "rest"
    // before it are not included.
    EXPECT_NEAR(animator.stateTime(), 0.2f, 1e-5f);
    // The weight 0.4 is the 0.2 s spent fading divided by the 0.5 s fade. The fade aims at the
    // moving pose of "bend", 18 degrees at this moment, and not at its final 90.
    ExpectRotation(tip.localRotation(), engine::Lerp(TurnZ(0), TurnZ(18), 0.4f), "fading");

    // Now 0.8 s into "bend", so 0.8 * 90 = 72 degrees. The fade ended at 0.5 s, so nothing of
    // "rest" may be left in the pose.
    Frames(30, kStep);
    ExpectRotation(tip.localRotation(), TurnZ(72), "faded in");
    Frames(30, kStep);
    ExpectRotation(tip.localRotation(), TurnZ(90), "a clip that does not loop holds its last keyframe");
    // The state has run 10 + 30 + 30 frames, 1.4 s of a 1 s clip. The normalized time goes on past
    // 1 even though the pose is held at the end.
    EXPECT_NEAR(animator.normalizedTime(), 1.4f, 1e-4f);

    // Reads the state through the registered field, the way a dump does, so renaming the field or
    // changing how it is written shows up here.
    const engine::FieldInfo* state = registry.Find("Animator")->FindField("state");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->write(animator, engine::ValueContext(registry, &scene())), Json("bend")) << "dumped";

    // The "any" transition has to match while the animator is in "bend", also after that clip has
    // ended. A fade would still leave the bone close to 90 degrees after a single frame.
    animator.SetBool("bent", false);
    Frames(1, kStep);
    EXPECT_EQ(animator.stateName(), "rest");
    ExpectRotation(tip.localRotation(), TurnZ(0), "a transition without a fade snaps");
}

TEST_F(SkinnedModelTest, LateUpdateHasTheLastWordOnABoneAndUpdateDoesNot) {
    WriteController(kBendController);
    for (const bool late : {true, false}) {
        LoadObjects(Monster(R"(, {"type": "BoneWriter", "bone": "Monster/Armature/Root/Tip", "late": )" +
                            std::string(late ? "true" : "false") + "}"));
        // Five frames are 0.1 s, where the clip has Tip at 9 degrees about Z. The animator poses
        // bones between Update and LateUpdate, so a write in Update is replaced in the same frame
        // and a write in LateUpdate stays.
        Frames(5, kStep);
        const Quat written = scene().Find("Monster")->GetComponent<BoneWriter>()->rotation;
        ExpectRotation(Bone("Monster/Armature/Root/Tip").localRotation(), late ? written : TurnZ(9),
                       late ? "written in LateUpdate" : "written in Update, then posed");
        engine_.scenes().UnloadCurrent();
    }
}

// The camera sees only the place the clip slides the strip to: the rest pose's bounds would say unseen.
TEST_F(SkinnedModelTest, ThePosedMeshDecidesVisibility) {
    WriteController(R"({"states": [{"name": "slide", "clip": "slide", "loop": false}]})");
    // Seen from the camera, the strip's place at the origin and its place at x = 20 lie about 76
    // degrees apart (20 across, 5 deep), far more than the field of view of 20. The camera object
    // is a second entry in the list, hence the leading comma.
    LoadObjects(Monster() + R"(, {"name": "Camera", "position": [20, 1, -5],
        "components": [{"type": "Camera", "fieldOfView": 20}]})");
    const auto* skinned = scene().Find("Monster")->GetComponent<engine::SkinnedMeshRenderer>();
    Frames(1, kStep);
    EXPECT_FALSE(skinned->isVisible()) << "still near the origin";
    // With the frame before, 61 frames make 1.22 s. The clip does not loop, so the strip stays
    // where the slide ends and is still there when it is checked.
    Frames(60, kStep);
    EXPECT_NEAR(Bone("Monster/Armature/Root").localPosition().x, 20.0f, 1e-4f);
    EXPECT_TRUE(skinned->isVisible()) << "slid into view";
    // The bounds have to move with the pose: Root is at x = 20 and the strip's edge is 0.1 to the
    // side of it, so the box starts at 19.9.
    const engine::Bounds box = skinned->bounds();
    EXPECT_NEAR(box.min().x, 19.9f, 1e-4f);
    EXPECT_NEAR(box.max().y, 2.0f, 1e-4f);
}

// Each file is refused with the scene file, the object, the field, the model's path and the fault.
TEST_F(SkinnedModelTest, BadModelsAreRefusedNamingObjectFieldFileAndFault) {
    using Edit = std::function<void(testing_support::GltfBuilder&)>;
    // The fault is the exact end of the expected message. The edit breaks a valid strip in one
    // way, so that no other fault can be reported first.
    struct Case {
        const char* fault;
        Edit edit;
    };
    // The first two cases change the same count: with 3 the data still fits but the indices point
    // past the vertices that are left, and with 100 the accessor no longer fits its buffer view.
    // The last case appends a new accessor holding the times 1, 0 and makes it the sampler's
    // input.
    const Case cases[] = {
        {"mesh 0 primitive 0: an index is out of range", [](auto& g) { g.json["accessors"][0]["count"] = 3; }},
        {"accessor 0 runs past the end of its buffer view", [](auto& g) { g.json["accessors"][0]["count"] = 100; }},
        {"buffer view 0 runs past the end of its buffer (the buffer is too short)",
         [](auto& g) { g.json["bufferViews"][0]["byteLength"] = 100000; }},
        {"node 3 names mesh 7, which does not exist", [](auto& g) { g.json["nodes"][3]["mesh"] = 7; }},
        {"mesh 0 primitive 0 names accessor 40, which does not exist", [](auto& g) { g.json["meshes"][0]["primitives"][0]["attributes"]["WEIGHTS_0"] = 40; }},
        {"skin 0 has 65 joints, more than the 64 a mesh can be posed by",
         [](auto& g) { g.json["skins"][0]["joints"] = std::vector<int>(65, 1); }},
        {"node 1 is reached twice (a cycle, or two parents)", [](auto& g) { g.json["nodes"][2]["children"] = {1}; }},
        {"animation 0: keyframe times go backwards",
         [](auto& g) { g.json["animations"][0]["samplers"][0]["input"] = g.template Accessor<float>({1, 0}, "SCALAR", 1); }},
    };
    // Each case starts from an unbroken strip and overwrites the same file, so the loader has to
    // read the file again for each build. A result remembered from the case before would show the
    // wrong fault.
    for (const Case& c : cases) {
        testing_support::GltfBuilder strip = testing_support::SkinnedStrip();
        c.edit(strip);
        strip.Write(content / "models/bad.gltf");
        const auto build = Build(R"({"name": "Monster", "components": [
            {"type": "SkinnedMeshRenderer", "model": "models/bad.gltf"}]})");
        // Asserted because the lines below index the first problem. One fault must also give one
        // problem, not a trail of follow-ups.
        ASSERT_EQ(build.problems.size(), 1u) << c.fault;
        EXPECT_THAT(build.problems[0].ToString(),
                    ::testing::StartsWith("level.json: Monster: SkinnedMeshRenderer.model: "));
        EXPECT_THAT(build.problems[0].ToString(), ::testing::EndsWith("bad.gltf: " + std::string(c.fault)));
    }
    // The JSON breaks off in the middle of an array. Only the names around the fault are checked,
    // since the wording comes from the parser. This one goes through MeshRenderer, which has to
    // refuse a model in the same form.
    std::ofstream(content / "models/bad.gltf") << "{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [";
    const auto build = Build(R"({"name": "Monster", "components": [{"type": "MeshRenderer", "model": "models/bad.gltf"}]})");
    ASSERT_EQ(build.problems.size(), 1u);
    EXPECT_THAT(build.problems[0].ToString(), ::testing::StartsWith("level.json: Monster: MeshRenderer.model: "));
    EXPECT_THAT(build.problems[0].ToString(), ::testing::HasSubstr("bad.gltf: "));
}

// Models share side files (buffers, textures) anywhere in the content folder, and none from outside it.
TEST_F(SkinnedModelTest, SideFilesComeFromTheContentFolderOnly) {
    const testing_support::GltfBuilder strip = testing_support::SkinnedStrip();
    std::filesystem::create_directories(content / "buffers");
    // The buffer's address is relative to the model's folder: from "models",
    // "../buffers/strip.bin" climbs out and back down to a place still inside the content folder,
    // so the ".." alone is no reason to refuse it.
    strip.Write(content / "models/split.gltf", "../buffers/strip.bin");
    EXPECT_TRUE(Build(R"({"name": "A", "components": [{"type": "MeshRenderer", "model": "models/split.gltf"}]})").problems.empty());

    Json escape = strip.json;
    // From "models", two steps up lead above the content folder. The length is kept right and no
    // such file is written here, so the refusal has to come from the path and not from the size or
    // from a failed read.
    escape["buffers"] = {{{"byteLength", strip.bin.size()}, {"uri", "../../outside.bin"}}};
    std::ofstream(content / "models/escape.gltf") << escape.dump();
    const auto build = Build(R"({"name": "B", "components": [{"type": "MeshRenderer", "model": "models/escape.gltf"}]})");
    ASSERT_EQ(build.problems.size(), 1u);
    EXPECT_THAT(build.problems[0].ToString(), ::testing::HasSubstr("escape.gltf: "));
    EXPECT_THAT(build.problems[0].ToString(), ::testing::HasSubstr("outside the content folder"));
}

TEST_F(SkinnedModelTest, TheSceneCheckerRefusesABadModel) {
    // Four bytes are only the magic at the start of a binary glTF file; the rest of its 12-byte
    // header is absent. The checker has to report this in the same form as a load, with the name
    // passed to CheckJson in front.
    std::ofstream(content / "models/empty.glb") << "glTF";
    const auto problems = engine::SceneChecker(registry, {}).CheckJson(
        Json::parse(R"({"objects": [{"name": "Chair", "components": [{"type": "MeshRenderer", "model": "models/empty.glb"}]}]})"),
        "room.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0].ToString(), ::testing::StartsWith("room.json: Chair: MeshRenderer.model: "));
    EXPECT_THAT(problems[0].ToString(), ::testing::HasSubstr("empty.glb: "));
}

}  // namespace
