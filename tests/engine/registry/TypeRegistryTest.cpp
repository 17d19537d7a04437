/*
 * Registers one sample behaviour with a TypeRegistry and checks that its members can be reached by
 * name. Values travel from Json through a field's read function into the object, and back through
 * its write function. A ValueContext carries the registry and the scene, so that object paths can
 * be turned into references and back. Operations, statics and delayed calls by name use the same
 * registration. The objects live in the scene built by Load, so a test loads first and then works
 * on the pointer it captured.
 */
#include "engine/registry/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/DebugLog.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Json;

enum class Mode { Idle, Hunting };

// Has a member for each kind of value the tests send through the registry. The defaults matter:
// tests count up from pings 0 and count 0.
class Sample : public engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 1.0f;
    std::string label;
    engine::Vec3 offset{0.0f};
    engine::Quat turn = engine::IdentityRotation();
    engine::Color tint;
    engine::AnimationCurve curve;
    Mode mode = Mode::Idle;
    engine::Ref<engine::Transform> target;
    std::vector<engine::Ref<engine::GameObject>> others;
    std::vector<float> weights;

    float volume() const { return volume_; }
    // Clamps to 0..1, so a value that went through this setter reads back changed: 7 becomes 1.
    // The round-trip test relies on this to show that the registry calls the setter.
    void SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
    void Ping() { ++pings; }
    void Add(int amount) { count += amount; }

    int pings = 0;
    // Shared by all samples and not reset between tests, so a test that reads it must set it
    // first.
    static inline int instances = 0;

private:
    float volume_ = 1.0f;
};

// GoogleTest builds a new fixture for each test, so every test starts with a freshly filled
// registry.
class TypeRegistryTest : public testing_support::EngineFixture {
protected:
    TypeRegistryTest() {
        // Fields are bound by member pointer, while volume is bound by getter and setter because
        // its member is private. State entries are found through FindField like ordinary fields,
        // but carry isState. SaveKeyField marks the already registered label rather than adding
        // another field.
        registry_.Add<Sample>("Sample")
            .Field("flag", &Sample::flag)
            .Field("count", &Sample::count)
            .Field("speed", &Sample::speed)
            .Field("label", &Sample::label)
            .Field("offset", &Sample::offset)
            .Field("turn", &Sample::turn)
            .Field("tint", &Sample::tint)
            .Field("curve", &Sample::curve)
            .Enum("mode", &Sample::mode, {{"Idle", Mode::Idle}, {"Hunting", Mode::Hunting}})
            .Field("target", &Sample::target)
            .Field("others", &Sample::others)
            .Field("weights", &Sample::weights)
            .Property("volume", &Sample::volume, &Sample::SetVolume)
            .State("pings", &Sample::pings)
            .Operation("Ping", &Sample::Ping)
            .Operation("Add", &Sample::Add)
            .Static("instances", &Sample::instances)
            .SaveKeyField("label");
    }

    // Sets `field` of `sample` from `value` through the registry; returns the problem, "" when it fits.
    std::string Set(Sample& sample, std::string_view field, const Json& value) {
        // The field must be registered, because info is dereferenced below. ASSERT_NE is not
        // available here: it returns without a value, and this function returns a string.
        const engine::FieldInfo* info = registry_.Find("Sample")->FindField(field);
        EXPECT_NE(info, nullptr) << field;
        std::string problem;
        // The scene is needed for reference fields, whose paths are looked up in it.
        engine::ValueContext context(registry_, engine_.scene());
        return info->read(sample, value, context, problem) ? "" : problem;
    }

    Json Get(const Sample& sample, std::string_view field) {
        engine::ValueContext context(registry_, engine_.scene());
        return registry_.Find("Sample")->FindField(field)->write(sample, context);
    }

    engine::TypeRegistry registry_;
};

TEST_F(TypeRegistryTest, FindsTypesByNameAndByDynamicType) {
    Sample* sample = nullptr;
    Load([&](engine::Scene& s) { sample = &s.CreateObject("A").AddComponent<Sample>(); });
    const engine::TypeInfo* info = registry_.Find("Sample");
    ASSERT_NE(info, nullptr);
    // This overload looks the type up from the object itself and must reach the same TypeInfo as
    // the name does. A type that was not added, such as Transform below, gives null.
    EXPECT_EQ(registry_.Find(*sample), info);
    EXPECT_TRUE(info->isBehaviour);
    EXPECT_TRUE(info->FindField("label")->isSaveKey);
    EXPECT_FALSE(info->FindField("count")->isSaveKey);
    EXPECT_TRUE(info->FindField("pings")->isState);
    EXPECT_FALSE(info->FindField("count")->isState);
    EXPECT_EQ(registry_.Find("Missing"), nullptr);
    EXPECT_EQ(registry_.Find(scene().Find("A")->transform()), nullptr);
}

TEST_F(TypeRegistryTest, ValuesRoundTripThroughFilesAndDumps) {
    Sample* sample = nullptr;
    Load([&](engine::Scene& s) {
        sample = &s.CreateObject("A").AddComponent<Sample>();
        s.CreateObject("Child", &s.CreateObject("Parent").transform());
    });
    struct Case {
        const char* field;
        Json file;
        Json dump;
    };
    // The rows run in order on one sample, so "Hunting" comes before 0 to make the change to Idle
    // visible, and the last target row leaves the reference checked after the loop. The dump may
    // differ from the file: 90 degrees about y becomes sin 45 = cos 45 = 0.70710677 in y and w, a
    // colour without alpha gets 1.0, and a keyframe without interpolation becomes "smooth".
    const Case cases[] = {
        {"flag", true, true},
        {"count", 42, 42},
        {"speed", 0.1, 0.1},
        {"label", "door 3", "door 3"},
        {"offset", {1, -0.5, 2.25}, {1.0, -0.5, 2.25}},
        {"turn", {0, 90, 0}, {0.0, 0.70710677, 0.0, 0.70710677}},
        {"tint", {1, 0.5, 0}, {1.0, 0.5, 0.0, 1.0}},
        {"mode", "Hunting", "Hunting"},
        {"mode", 0, "Idle"},
        {"target", nullptr, nullptr},
        {"target", "Parent/Child", "Parent/Child"},
        {"others", {"A", "Parent"}, {"A", "Parent"}},
        {"weights", {0.25, 3}, {0.25, 3.0}},
        {"volume", 7, 1.0},
        {"pings", 3, 3},
        {"curve",
         Json::parse(R"([{"time": 0, "value": 1, "interpolation": "linear"}, {"time": 2, "value": 0}])"),
         Json::parse(R"([{"time": 0.0, "value": 1.0, "interpolation": "linear"},
                         {"time": 2.0, "value": 0.0, "interpolation": "smooth"}])")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Set(*sample, c.field, c.file), "") << c.field << " " << c.file;
        // Compared as text because Json's == treats 1 and 1.0 as equal, and the dump must keep
        // floats written as floats.
        EXPECT_EQ(Get(*sample, c.field).dump(), c.dump.dump()) << c.field << " " << c.file;
    }
    // A matching path alone would not show that it was resolved, so the reference must also point
    // at the live Transform.
    EXPECT_EQ(sample->target.get(), &scene().Find("Parent/Child")->transform());
}

TEST_F(TypeRegistryTest, ValuesThatDoNotFitAreRefusedWithWhatWasExpected) {
    Sample* sample = nullptr;
    Load([&](engine::Scene& s) { sample = &s.CreateObject("A").AddComponent<Sample>(); });
    struct Case {
        const char* field;
        Json file;
        const char* problem;
    };
    // An element of a list is named by its index from 0: in ["A", "Ghost"] the second fails,
    // giving the prefix "[1]: ". The curve row has a keyframe with a time but no value.
    const Case cases[] = {
        {"flag", 1, "expected true or false"},
        {"count", 1.5, "expected a whole number"},
        {"speed", "fast", "expected a number"},
        {"label", 3, "expected a string"},
        {"offset", {1, 2}, "expected [x, y, z]"},
        {"turn", {1, "x", 3}, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]"},
        {"mode", "Sleeping", "expected one of \"Idle\", \"Hunting\""},
        {"target", "Nobody", "no object \"Nobody\""},
        {"target", "A#Sample", "expected an object path, not a component: \"A#Sample\""},
        {"target", 5, "expected a reference (a path string or null)"},
        {"others", {"A", "Ghost"}, "[1]: no object \"Ghost\""},
        {"curve",
         {{{"time", 0}}},
         "expected keyframes [{\"time\": t, \"value\": v, \"interpolation\": "
         "\"linear\" or \"smooth\"}, ...]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Set(*sample, c.field, c.file), c.problem) << c.field << " " << c.file;
}

TEST_F(TypeRegistryTest, OperationsAndStaticsAreReachedByName) {
    Sample* sample = nullptr;
    Load([&](engine::Scene& s) { sample = &s.CreateObject("A").AddComponent<Sample>(); });
    const engine::TypeInfo* info = registry_.Find("Sample");
    info->FindOperation("Ping")->call(*sample, {});
    // The argument is passed wrapped and reaches Add as its int, taking count from 0 to 5.
    info->FindOperation("Add")->call(*sample, engine::OperationArgument{5});
    EXPECT_EQ(sample->pings, 1);
    EXPECT_EQ(sample->count, 5);
    EXPECT_EQ(info->FindOperation("Missing"), nullptr);

    Sample::instances = 3;
    ASSERT_EQ(info->statics.size(), 1u);
    EXPECT_EQ(info->statics[0].name, "Sample.instances");
    // A static belongs to no object, so write takes just the context, and an int needs no scene to
    // be written.
    EXPECT_EQ(info->statics[0].write(engine::ValueContext(registry_, nullptr)), Json(3));
}

TEST_F(TypeRegistryTest, InvokeByNameCallsTheOperationAfterTheDelay) {
    Sample* sample = nullptr;
    Load([&](engine::Scene& s) { sample = &s.CreateObject("A").AddComponent<Sample>(); });
    engine::SetDebugLogEcho(false);
    // The log is shared, so it is emptied for the exact comparison below to see this test's line
    // alone.
    engine::ClearDebugLogLines();
    engine::InvokeByName(*sample, "Ping", 0.5f, registry_);
    // An unknown name is reported at the call, not when the delay runs out: the log is checked
    // before any frame has passed.
    engine::InvokeByName(*sample, "Jump", 0.5f, registry_);
    EXPECT_EQ(engine::DebugLogLines(), std::vector<std::string>{"Invoke: Sample has no operation \"Jump\""});
    Frames(29);  // 0.483 s
    EXPECT_EQ(sample->pings, 0);
    // The 30th frame of 1/60 s brings the time to 0.5 s, when the call is due.
    Frames(1);
    EXPECT_EQ(sample->pings, 1);
    Frames(60);
    EXPECT_EQ(sample->pings, 1);  // once

    engine::InvokeByName(*sample, "Ping", 0.1f, registry_);
    // Destroyed before the 0.1 s delay, about 6 frames, has passed. From here sample must not be
    // read, so no expectation follows.
    scene().Destroy(sample->gameObject());
    Frames(30);  // the destroyed behaviour is not called (the sanitizer would catch a call)
}

}  // namespace
