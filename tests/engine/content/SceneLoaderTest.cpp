/*
 * Checks how scene JSON becomes live objects and how those are written back as a state dump.
 * Inline JSON goes through BuildJson and fixture files through Load, and both report a list of
 * problems beside the scene. A built scene stays idle until it is passed to Activate, which sets
 * off Awake and OnEnable. Tests then find objects by path, act on their components and compare the
 * outcome or the dump, while refused scenes are judged by the text of their problem lines.
 * Lifecycle calls land in Probe's static journal, which the content environment clears for each
 * test.
 */
#include "engine/content/SceneLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/StateDump.h"
#include "engine/animation/Animator.h"
#include "engine/registry/ContentPath.h"
#include "engine/registry/ValueContext.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/content/Probe.h"
#include "tests/support/EngineFixture.h"

namespace {

using content_test::Probe;
using engine::Json;

// The engine and its current scene come from the base class, the registry and content root from
// environment_. A test that just reads problems or inspects a built scene has no need to activate
// it.
class SceneLoaderTest : public testing_support::EngineFixture {
protected:
    engine::SceneLoader::Build BuildFixture(const std::string& relative) {
        return loader_.BuildFile(content_test::FixtureContent() / relative, relative, 1);
    }

    // Loads a fixture scene and makes it current, which runs the lifecycle.
    engine::Scene& LoadFixture(const std::string& relative) {
        std::vector<engine::SceneProblem> problems;
        auto scene = loader_.Load(content_test::FixtureContent() / relative, relative, 1, problems);
        // Records a failure for each problem but does not stop, so one run shows the whole list.
        for (const auto& problem : problems) ADD_FAILURE() << problem.ToString();
        engine_.scenes().Activate(std::move(scene));
        // The local pointer was moved from on the line above, so the scene has to be reached
        // through the engine. The reference is good while that scene stays loaded.
        return *engine_.scene();
    }

    // Keeps the order of the problems, so comparing the result checks their number and order as
    // well as their wording.
    static std::vector<std::string> Lines(const std::vector<engine::SceneProblem>& problems) {
        std::vector<std::string> lines;
        for (const auto& problem : problems) lines.push_back(problem.ToString());
        return lines;
    }

    // The dump lists nested objects in the same flat array as the roots, each under its full path
    // such as Player/Main Camera, so a single pass is enough. If nothing matches, the test is
    // marked as failed and an empty object is returned.
    Json FindDumped(const Json& dump, const std::string& path) {
        for (const Json& object : dump["objects"]) {
            if (object["path"] == path) return object;
        }
        ADD_FAILURE() << "no dumped object " << path;
        return Json::object();
    }

    // Must be declared before loader_, whose initializer takes this registry. It also sets the
    // content root, against which templates and asset paths are resolved.
    content_test::ContentEnvironment environment_;
    engine::SceneLoader loader_{environment_.registry};
};

// Every value the file gives comes back, unchanged, in the dump of the loaded scene.
void ExpectFileValuesInDump(const Json& objects, const std::string& parentPath, const Json& dump) {
    // The file nests children while the dump is flat, so the path is built on the way down: Main
    // Camera under Player is looked up as Player/Main Camera. The comparison goes one way, from
    // file to dump, so defaults that appear only in the dump are not looked at.
    for (const Json& object : objects) {
        const std::string path = parentPath.empty() ? object["name"].get<std::string>()
                                                    : parentPath + "/" + object["name"].get<std::string>();
        const Json* dumped = nullptr;
        for (const Json& candidate : dump["objects"]) {
            if (candidate["path"] == path) dumped = &candidate;
        }
        // Guards the dereferences below. A fatal assertion returns from this call alone: later
        // siblings are skipped, but the calls further up carry on.
        ASSERT_NE(dumped, nullptr) << path;
        if (object.contains("tag")) {
            EXPECT_EQ((*dumped)["tag"], object["tag"]) << path;
        }
        // Compared with the object's own flag and not with activeInHierarchy, which an inactive
        // parent would turn false.
        if (object.contains("active")) {
            EXPECT_EQ((*dumped)["activeSelf"], object["active"]) << path;
        }
        for (const Json& component : object.value("components", Json::array())) {
            // The file holds components as a list, the dump as an object keyed by type name.
            const Json& fields = (*dumped)["components"][component["type"].get<std::string>()];
            for (const auto& [key, value] : component.items()) {
                // The type has already served as the key above and is not a field, so it is left
                // out of the comparison.
                if (key != "type") {
                    EXPECT_EQ(fields[key], value) << path << " " << key;
                }
            }
        }
        ExpectFileValuesInDump(object.value("children", Json::array()), path, dump);
    }
}

TEST_F(SceneLoaderTest, FixtureSceneRoundTripsThroughLoadAndDump) {
    engine::Scene& scene = LoadFixture("scenes/roundtrip.json");
    const Json dump = engine::DumpState(scene, environment_.registry, "scenes/roundtrip.json", 0);

    std::ifstream in(content_test::FixtureContent() / "scenes/roundtrip.json");
    // The parsed file is a temporary that lives until the end of this statement, so the reference
    // to its objects stays valid for the whole recursive walk.
    ExpectFileValuesInDump(Json::parse(in)["objects"], "", dump);

    const Json camera = FindDumped(dump, "Player/Main Camera");
    EXPECT_EQ(camera["position"], Json({1.0, 2.0, -2.0}));  // the parent's pose applies
    // A turn of 90 degrees about y: the half angle is 45 degrees, whose sine and cosine are both
    // 0.7071068, giving the y element and the last one (w).
    EXPECT_EQ(camera["rotation"], Json({0.0, 0.7071068, 0.0, 0.7071068}));
    EXPECT_EQ(camera["euler"], Json({0.0, 90.0, 0.0}));
    EXPECT_EQ(camera["activeInHierarchy"], true);
    EXPECT_EQ(FindDumped(dump, "Lamp")["activeInHierarchy"], false);
    // Fields the file leaves out keep their defaults.
    EXPECT_EQ(FindDumped(dump, "Player/Main Camera")["components"]["Camera"]["nearClipPlane"], 0.3);
    // The same 1.0 as the member initializer of Probe::speed.
    EXPECT_EQ(FindDumped(dump, "Lamp")["components"]["Probe"]["speed"], 1.0);

    // The text form reads back as the same JSON, with plain lists on one line.
    const std::string text = engine::DumpText(dump);
    // Compares parsed values, so the layout of the text does not matter here; the search below is
    // what pins the layout.
    EXPECT_EQ(Json::parse(text), dump);
    EXPECT_NE(text.find("\"position\": [1.0, 2.0, -2.0]"), std::string::npos) << text;

    Probe* player = scene.Find("Player")->GetComponent<Probe>();
    // Compared by address: the path in the file must have become a pointer to the very object in
    // this scene, and a component path to the component on it.
    EXPECT_EQ(player->target.get(), &scene.Find("Player/Main Camera")->transform());
    EXPECT_EQ(player->partner.get(), scene.Find("Lamp")->GetComponent<Probe>());
    EXPECT_EQ(engine::Camera::main(), scene.Find("Player/Main Camera")->GetComponent<engine::Camera>());
}

// One fixture holds several mistakes. The loader reports them together, and a single mistake is
// enough to withhold the scene.
TEST_F(SceneLoaderTest, ProblemsNameFileObjectFieldAndNothingLoads) {
    std::vector<engine::SceneProblem> problems;
    auto scene = loader_.Load(content_test::FixtureContent() / "scenes/broken.json", "scenes/broken.json", 1,
                              problems);
    EXPECT_EQ(scene, nullptr);
    // The unknown type Ghost does not end the check of Player, since the lines about its Probe
    // still follow. The last line ends with the content root, which differs between machines and
    // so is read at run time.
    EXPECT_EQ(Lines(problems),
              (std::vector<std::string>{
                  "scenes/broken.json: Player: Ghost: unknown component type",
                  "scenes/broken.json: Player: Probe.sped: unknown field",
                  "scenes/broken.json: Player: Probe.target: no object \"Player/Missing Camera\"",
                  "scenes/broken.json: Radio: Probe.sound: path \"../../../etc/passwd\" leaves "
                  "the content folder " +
                      engine::ContentRoot().string(),
              }));
}

TEST_F(SceneLoaderTest, EachKindOfMistakeGivesItsLine) {
    struct Case {
        const char* scene;
        const char* line;
    };
    // CONTENT in a line stands for the content root and is filled in below. The last case relies
    // on 3000000000 being above 2147483647, the largest value of a 32-bit int, so the argument is
    // refused where a cast would have changed it.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "s.json: A: position: expected [x, y, z]"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "s.json: A: unknown key \"colour\""},
        {R"({"objects": [{"name": "A", "active": "yes"}]})", "s.json: A: active: expected true or false"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "many"}]}]})",
         "s.json: A: Probe.count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "enabled": 0}]}]})",
         "s.json: A: Probe.enabled: expected true or false"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Camera", "enabled": false, "depth": 1.5}]}]})",
         "s.json: A: Camera.depth: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "partner": "A#Camera"}]}]})",
         "s.json: A: Probe.partner: object \"A\" has no Camera"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sound": "/etc/passwd"}]}]})",
         "s.json: A: Probe.sound: path \"/etc/passwd\" leaves the content folder CONTENT"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sound": "sounds/none.wav"}]}]})",
         "s.json: A: Probe.sound: no such file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onPoked": "A#Probe.Jump"}]}]})",
         "s.json: A: Probe.onPoked: Probe has no operation \"Jump\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onPoked": "A"}]}]})",
         "s.json: A: Probe.onPoked: expected \"Object/Path#Type.Operation\" or \"Object/Path.Operation\", "
         "found \"A\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Watcher", "presses": 2}]}]})",
         "s.json: A: Watcher.presses: field is runtime state"},
        {R"({"objects": [{"template": "countingWatcher"}]})",
         "s.json: Counter: Watcher.calls: field is runtime state"},
        {R"({"objects": [{"template": "loop"}]})", "s.json: GameObject: template \"loop\": uses itself"},
        {R"({"objects": [{"name": "A", "template": "window"}]})",
         "s.json: A: template \"window\": no file templates/window.json in the content folder CONTENT"},
        {R"({"objects": [{"name": "A", "template": "../scenes/roundtrip"}]})",
         "s.json: A: template \"../scenes/roundtrip\": path \"templates/../scenes/roundtrip.json\" leaves "
         "the content folder CONTENT"},
        {R"({"things": []})", "s.json: expected {\"objects\": [...]}"},
        // Fixed arguments out of the operation's range are refused, not cast (1e39 is past a float's).
        {R"s({"objects": [{"name": "A", "components": [{"type": "Slider"},
            {"type": "Button", "onClick": "A#Slider.SetValue(1e39)"}]}]})s",
         "s.json: A: Button.onClick: Slider.SetValue takes a float"},
        {R"s({"objects": [{"name": "A", "components": [{"type": "Watcher"},
            {"type": "Button", "onClick": "A#Watcher.CountBy(3000000000)"}]}]})s",
         "s.json: A: Button.onClick: Watcher.CountBy takes an int"},
    };
    for (const Case& c : cases) {
        const auto build = loader_.BuildJson(Json::parse(c.scene), "s.json", 1);
        std::string line = c.line;
        // Swaps the seven letters of CONTENT for the real root. One replacement is enough, as no
        // line above holds the word twice.
        if (const std::size_t at = line.find("CONTENT"); at != std::string::npos) {
            line.replace(at, 7, engine::ContentRoot().string());
        }
        // Expects exactly one line, so a mistake that also sets off a second, follow-on problem
        // fails the case.
        EXPECT_EQ(Lines(build.problems), std::vector<std::string>{line}) << c.scene;
    }
}

// "Type[n]" names the (n+1)-th component of that type on an object, and dumps name it the same way.
TEST_F(SceneLoaderTest, IndexedReferencesNameTheLaterComponentsOfOneType) {
    // The first Probe points forward to the third, which comes later in the same list, so a
    // reference cannot be resolved while its own component is being read. A reference without an
    // index means the first Probe, the same as [0].
    const auto build = loader_.BuildJson(Json::parse(R"({"objects": [{"name": "A", "components": [
        {"type": "Probe", "label": "first", "partner": "A#Probe[2]"},
        {"type": "Probe", "label": "second", "partner": "A#Probe[0]"},
        {"type": "Probe", "label": "third", "partner": "A#Probe"}]}]})"),
                                         "s.json", 1);
    // The message is evaluated only when the assertion fails, so [0] is not read from an empty
    // list.
    ASSERT_TRUE(build.problems.empty()) << Lines(build.problems)[0];
    std::vector<Probe*> probes;
    // Fills the vector in file order, which is what lets the labels below be checked by position.
    build.scene->Find("A")->GetComponents(probes);
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(probes[0]->partner->label, "third");
    EXPECT_EQ(probes[1]->partner->label, "first");
    EXPECT_EQ(probes[2]->partner->label, "first");
    // Writes references from live components, the reverse of loading. The scene is passed as a
    // plain pointer and stays owned by build, which must outlive the context's use.
    const engine::ValueContext context(environment_.registry, build.scene.get());
    // The third component needs its index to be told apart, while the first is written without
    // one.
    EXPECT_EQ(context.ReferenceTo(*probes[2]), "A#Probe[2]");
    EXPECT_EQ(context.ReferenceTo(*probes[0]), "A#Probe");
}

TEST_F(SceneLoaderTest, TemplatesGiveDefaultsThatObjectsOverride) {
    engine::Scene& scene = LoadFixture("scenes/templated.json");
    struct Case {
        const char* path;
        float speed;
        int count;
        const char* label;
    };
    // Label and speed are checked along with count, so an override that reset its neighbours to
    // their defaults would show. Front Door changes count to 7 and must still have the template's
    // label.
    const Case cases[] = {
        {"Front Door", 1.0f, 7, "door"},       // count overridden, the rest from the template
        {"Front Door/Leaf", 9.0f, 0, "leaf"},  // a child merged by name
        {"Locked Door", 3.0f, 1, "locked"},    // a template of a template, overridden at each level
        {"Locked Door/Leaf", 1.0f, 0, "leaf"},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = scene.Find(c.path);
        // Ends the test before a null object is dereferenced two lines down.
        ASSERT_NE(object, nullptr) << c.path;
        std::vector<Probe*> probes;
        object->GetComponents(probes);
        ASSERT_EQ(probes.size(), 1u) << c.path;  // overrides merge into the template's component
        EXPECT_EQ(probes[0]->speed, c.speed) << c.path;
        EXPECT_EQ(probes[0]->count, c.count) << c.path;
        EXPECT_EQ(probes[0]->label, c.label) << c.path;
    }
    // Children the template lacks are added after its own.
    EXPECT_EQ(scene.Find("Front Door")->transform().childCount(), 3);
    // Index 1 and not 0: Handle comes before Knocker, so the order of the children is checked and
    // not just their number.
    EXPECT_EQ(scene.Find("Front Door")->transform().GetChild(1)->gameObject().name, "Handle");
    EXPECT_EQ(scene.Find("Front Door")->transform().GetChild(2)->gameObject().name, "Knocker");
    EXPECT_EQ(scene.Find("Front Door/Leaf")->transform().position(), engine::Vec3(4.5f, 0.0f, 0.0f));
}

// Child and Hidden mark the two ways of being switched off. A disabled component on an active
// object still gets Awake but no OnEnable, while a component on an inactive object gets neither.
TEST_F(SceneLoaderTest, LifecycleRunsInFileOrderOnceLoaded) {
    const Json file = Json::parse(R"({"objects": [
        {"name": "First", "components": [{"type": "Probe"}],
         "children": [{"name": "Child", "components": [{"type": "Probe", "enabled": false}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]},
        {"name": "Last", "components": [{"type": "Probe"}]}
    ]})");
    auto build = loader_.BuildJson(file, "order.json", 1);
    ASSERT_TRUE(build.problems.empty());
    EXPECT_TRUE(Probe::journal.empty());  // building calls nothing
    engine_.scenes().Activate(std::move(build.scene));
    // Awake runs for the whole scene before the first OnEnable, so OnEnable First comes after
    // Awake Last. Within each round the order is that of the file, with a child straight after its
    // parent.
    EXPECT_EQ(Probe::journal, (std::vector<std::string>{"Awake First", "Awake Child", "Awake Last",
                                                        "OnEnable First", "OnEnable Last"}));
}

TEST_F(SceneLoaderTest, EventBindingsCallTheNamedOperation) {
    // Button binds to Lamp, which comes later in the file, and to itself, so bindings must be
    // resolved once the objects exist.
    const Json file = Json::parse(R"({"objects": [
        {"name": "Button", "components": [{"type": "Probe", "onPoked": ["Lamp#Probe.Ping", "Button#Probe.Ping"]}]},
        {"name": "Lamp", "components": [{"type": "Probe"}]}
    ]})");
    auto build = loader_.BuildJson(file, "bind.json", 1);
    ASSERT_TRUE(build.problems.empty());
    engine_.scenes().Activate(std::move(build.scene));
    // Activation has just written Awake and OnEnable entries, which would otherwise stand in front
    // of the pings.
    Probe::journal.clear();
    // Calls the listeners in the order they were added, so the journal shows that the loader kept
    // the order of the list.
    scene().Find("Button")->GetComponent<Probe>()->Poke();
    EXPECT_EQ(Probe::journal, (std::vector<std::string>{"Ping Lamp", "Ping Button"}));
    const Json dump = engine::DumpState(scene(), environment_.registry, 1, 0);
    // The dump gives a binding back as the text it was written in, although the component itself
    // holds just callables. An event with nothing bound is dumped as an empty list, not left out.
    EXPECT_EQ(dump["objects"][0]["components"]["Probe"]["onPoked"],
              Json({"Lamp#Probe.Ping", "Button#Probe.Ping"}));
    EXPECT_EQ(dump["objects"][1]["components"]["Probe"]["onPoked"], Json::array());
}

TEST_F(SceneLoaderTest, BindingsPassTheirFixedArgumentOrElseTheEventsValue) {
    // The toggle's binding has no brackets, so SetActive receives the value the event carries. The
    // button's bindings fix theirs in the text, false and 0.25, since a click has no value to
    // pass.
    const Json file = Json::parse(R"s({"objects": [
        {"name": "Panel", "components": [{"type": "Toggle", "onValueChanged": "Lamp.SetActive"},
                                          {"type": "Slider"},
                                          {"type": "Button", "onClick": ["Lamp.SetActive(false)", "Panel#Slider.SetValue(0.25)"]}]},
        {"name": "Lamp"}
    ]})s");
    auto build = loader_.BuildJson(file, "bind.json", 1);
    for (const auto& problem : build.problems) ADD_FAILURE() << problem.ToString();
    engine_.scenes().Activate(std::move(build.scene));
    engine::GameObject& lamp = *scene().Find("Lamp");
    engine::GameObject& panel = *scene().Find("Panel");

    // One click runs both bindings. It also leaves Lamp inactive, so the final check can pass only
    // if the toggle switches it on again.
    panel.GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_FLOAT_EQ(panel.GetComponent<engine::Slider>()->value(), 0.25f);
    // Going off first makes the next call a real change to true, whatever state the toggle started
    // in.
    panel.GetComponent<engine::Toggle>()->SetIsOn(false);
    panel.GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(lamp.activeSelf()) << "the toggle's value reaches SetActive";
}

TEST_F(SceneLoaderTest, AnIndexNamesTheSecondComponentOfATypeAndDumpsNameItTheSameWay) {
    // Switch asks for index 1, which is the second Probe since counting starts at 0. Bell writes
    // [0] out in full, to be compared with the short form in the dump.
    auto build = loader_.BuildJson(Json::parse(R"({"objects": [
        {"name": "Gate", "components": [{"type": "Probe", "label": "first"}, {"type": "Probe", "label": "second"}]},
        {"name": "Switch", "components": [{"type": "Probe", "partner": "Gate#Probe[1]"}]},
        {"name": "Bell", "components": [{"type": "Probe", "partner": "Gate#Probe[0]"}]}
    ]})"),
                                   "index.json", 1);
    for (const auto& problem : build.problems) ADD_FAILURE() << problem.ToString();
    engine_.scenes().Activate(std::move(build.scene));
    EXPECT_EQ(scene().Find("Switch")->GetComponent<Probe>()->partner->label, "second");
    EXPECT_EQ(scene().Find("Bell")->GetComponent<Probe>()->partner->label, "first");
    const Json dump = engine::DumpState(scene(), environment_.registry, 1, 0);
    EXPECT_EQ(FindDumped(dump, "Switch")["components"]["Probe"]["partner"], "Gate#Probe[1]");
    // The index 0 is dropped on the way out: the file says Gate#Probe[0], the dump Gate#Probe.
    // Both name the same component, so a dump need not repeat the file's spelling.
    EXPECT_EQ(FindDumped(dump, "Bell")["components"]["Probe"]["partner"], "Gate#Probe");

    // An index past the end is told apart from one that cannot be read: [1] on an object with a
    // single Probe reports the count, whereas [x], [] and a stray bracket report the form. If the
    // type is absent altogether, that is reported and the index is not mentioned.
    const std::pair<const char*, const char*> refused[] = {
        {"A#Probe[1]", "s.json: A: Probe.partner: object \"A\" has 1 Probe, not [1]"},
        {"A#Probe[x]", "s.json: A: Probe.partner: bad component index in \"A#Probe[x]\": expected Type[N]"},
        {"A#Probe[]", "s.json: A: Probe.partner: bad component index in \"A#Probe[]\": expected Type[N]"},
        {"A#Probe]", "s.json: A: Probe.partner: bad component index in \"A#Probe]\": expected Type[N]"},
        {"A#Camera[1]", "s.json: A: Probe.partner: object \"A\" has no Camera"},
    };
    for (const auto& [reference, line] : refused) {
        // Nested braces build the JSON directly: a list of pairs that start with a string becomes
        // an object, and one more pair of braces around it makes an array of one element. Here
        // that gives one object with one Probe.
        const Json file = {{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"partner", reference}}}}}}}};
        EXPECT_EQ(Lines(loader_.BuildJson(file, "s.json", 1).problems), std::vector<std::string>{line}) << reference;
    }
}

TEST_F(SceneLoaderTest, AnimatorParametersAreSetFromFilesAndDumpedByNameInOrder) {
    // The file gives walking before attack, which is the reverse of the order expected in the
    // dump.
    auto build = loader_.BuildJson(Json::parse(R"({"objects": [
        {"name": "Enemy", "components": [{"type": "Animator", "parameters": {"walking": true, "attack": false}}]}
    ]})"),
                                   "anim.json", 1);
    for (const auto& problem : build.problems) ADD_FAILURE() << problem.ToString();
    engine_.scenes().Activate(std::move(build.scene));
    auto* animator = scene().Find("Enemy")->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetBool("walking"));
    // The file never mentions chasing, so the dump can name it only because StringToHash was given
    // the name. The plain number below has no such name and is written as # and the id.
    animator->SetBool(engine::Animator::StringToHash("chasing"), true);  // set by id, named by its hash
    animator->SetBool(12345, true);                                      // an id no name was hashed to
    const Json dump = engine::DumpState(scene(), environment_.registry, 1, 0);
    const Json parameters = FindDumped(dump, "Enemy")["components"]["Animator"]["parameters"];
    // The order is by character code, not by when a parameter was set: # sorts before the letters,
    // then attack, chasing, walking. Comparing the dumped text checks the order, which comparing
    // JSON objects might not.
    EXPECT_EQ(parameters.dump(), R"({"#12345":true,"attack":false,"chasing":true,"walking":true})");

    // The number 1 is not taken for true. The line names the parameter after the field, so walking
    // can be found among several.
    const auto bad = loader_.BuildJson(Json::parse(R"({"objects": [
        {"name": "Enemy", "components": [{"type": "Animator", "parameters": {"walking": 1}}]}]})"),
                                       "anim.json", 1);
    EXPECT_EQ(
        Lines(bad.problems),
        std::vector<std::string>{"anim.json: Enemy: Animator.parameters: walking: expected true or false"});
}

}  // namespace
