// Scenes and templates from JSON: field binding, references, errors that name file and place.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"

namespace {

// Carries one field for each kind of value the tests bind: integer, float, string, vector, object
// reference, component reference and a list of object references.
class Holder : public zv::Component {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    zv::Vec3 where;
    zv::Handle<zv::Object> panel;
    zv::Handle<Holder> peer;
    std::vector<zv::Handle<zv::Object>> items;
    // Not registered with the other fields, so a scene cannot set it. It records whether panel was
    // already bound when awake() ran.
    bool awokeWithPanel = false;
    void awake() override { awokeWithPanel = static_cast<bool>(panel); }
};

// The strings are the keys a scene uses. A key that is not listed here fails the load, which the
// misspelt "cuont" case relies on.
ZV_COMPONENT(Holder, f) {
    f.field("count", &Holder::count);
    f.field("speed", &Holder::speed);
    f.field("label", &Holder::label);
    f.field("where", &Holder::where);
    f.field("panel", &Holder::panel);
    f.field("peer", &Holder::peer);
    f.field("items", &Holder::items);
}

// Wraps a list of objects in the envelope that scene files share, so the tests spell out only the
// objects.
zv::Json scene(zv::Json objects) { return {{"version", 1}, {"objects", std::move(objects)}}; }

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zv_scene_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "prefabs");
        // Scenes and templates are then found by bare name below this folder: "Two" is
        // scenes/Two.json and "panel" is prefabs/panel.json.
        zv::Assets::setRoot(dir_);
        zv::Log::setSink([this](std::string_view l) { log_.emplace_back(l); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture is destroyed, or a
        // later log line would write to a dead log_.
        zv::Log::setSink(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // The stream is a temporary that flushes and closes at the end of the statement, so the file
    // is complete before a test loads it. The subfolder must exist already.
    void write(const std::string& rel, const zv::Json& j) { std::ofstream(dir_ / rel) << j.dump(2); }
    // Returns the message of a failed load, or an empty string if the load succeeds. Only
    // LoadError is caught; another exception type fails the test.
    std::string loadError(const zv::Json& doc) {
        try {
            zv::SceneManager::loadSceneFromJson("T", doc);
        } catch (const zv::LoadError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path dir_;
    std::vector<std::string> log_;
    zv::Engine engine;
};

TEST_F(SceneTest, FieldsAndReferencesAreBoundBeforeAwake) {
    // Ctrl refers to "Other", which comes after it in the list, so references can be resolved only
    // once all objects exist. The same path syntax serves both kinds of reference: panel takes the
    // object itself, peer takes the Holder on it.
    zv::SceneManager::loadSceneFromJson("T", scene({
        {{"name", "Canvas"}, {"children", {{{"name", "Panel"}, {"active", false}}}}},
        {{"name", "Ctrl"}, {"tag", "GameController"}, {"position", {1, 2}},
         {"components", {{{"type", "Holder"}, {"count", 3}, {"speed", 1.5}, {"label", "hi"}, {"where", {1, 2, 3}},
                          {"panel", "Canvas/Panel"}, {"peer", "Other"}, {"items", {"Canvas", "Other"}}}}}},
        {{"name", "Other"}, {"components", {{{"type", "Holder"}}}}},
    }));
    zv::Object* ctrl = zv::findWithTag("GameController");
    ASSERT_NE(ctrl, nullptr);
    auto* h = ctrl->getComponent<Holder>();
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->where, (zv::Vec3{1, 2, 3}));
    ASSERT_TRUE(h->panel);
    EXPECT_EQ(h->panel->name(), "Panel");
    EXPECT_TRUE(h->awokeWithPanel);
    EXPECT_EQ(h->peer->object().name(), "Other");
    EXPECT_EQ(h->items.size(), 2u);
    EXPECT_FLOAT_EQ(ctrl->transform().position().y, 2.0f);
    // This is the object that "Canvas/Panel" reached above: a reference may point at an inactive
    // object, while a lookup by name skips it.
    EXPECT_EQ(zv::findObject("Panel"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(zv::SceneManager::activeSceneName(), "T");
}

TEST_F(SceneTest, LoadErrorsNameTheFileAndThePlace) {
    // A template whose own reference dangles: the error is the template file's.
    write("prefabs/dangling_inside.json", zv::Json::parse(R"({"version": 1, "object": {"children": [
        {"name": "Inner", "components": [{"type": "Holder", "panel": "Missing"}]}]}})"));
    // The expected text need only occur somewhere in the message, so a case may pin just its end,
    // as the "A/.." one does. The full texts give the source, then the JSON pointer to the
    // offending value, then the object's path in the hierarchy. For a bad panel on B, a child of
    // A, that is /objects/0/children/0/components/0/panel and 'A/B'.
    struct Case {
        const char* what;
        zv::Json objects;
        const char* expected;
    };
    // Two cases guard the reported place. When panel resolves and peer then fails, the pointer
    // must end in /peer. When the fault is inside a template, the pointer counts from the template
    // file's own root, without /objects/0, while the object path still runs through the scene: A,
    // then the unnamed template root under its file name, then Inner.
    const Case cases[] = {
        {"unknown component",
         {{{"name", "A"}, {"components", {{{"type", "Nope"}}}}}},
         "scene 'T': /objects/0/components/0/type (object 'A'): unknown component type 'Nope'"},
        {"unknown field",
         {{{"name", "A"}, {"components", {{{"type", "Holder"}, {"cuont", 1}}}}}},
         "scene 'T': /objects/0/components/0/cuont (object 'A'): component 'Holder' has no field 'cuont'"},
        {"wrong type",
         {{{"name", "A"}, {"components", {{{"type", "Holder"}, {"count", "three"}}}}}},
         "scene 'T': /objects/0/components/0/count (object 'A'): expected an integer, found \"three\""},
        {"dangling reference",
         {{{"name", "A"},
           {"children", {{{"name", "B"}, {"components", {{{"type", "Holder"}, {"panel", "A/Missing"}}}}}}}}},
         "scene 'T': /objects/0/children/0/components/0/panel (object 'A/B'): no object at path 'A/Missing'"},
        {"reference to a missing component",
         {{{"name", "A"}, {"components", {{{"type", "Holder"}, {"peer", "A/.."}}}}}},
         "no object at path 'A/..'"},
        {"reference to an object without the component, after one that resolves",
         {{{"name", "A"}, {"components", {{{"type", "Holder"}, {"panel", "B"}, {"peer", "B"}}}}},
          {{"name", "B"}}},
         "scene 'T': /objects/0/components/0/peer (object 'A'): object 'B' has no component of the "
         "referenced type"},
        {"dangling reference inside a template",
         {{{"name", "A"}, {"children", {{{"template", "dangling_inside"}}}}}},
         "prefabs/dangling_inside.json: /children/0/components/0/panel (object 'A/dangling_inside/Inner'): "
         "no "
         "object at path 'Missing'"},
        {"unknown object key",
         {{{"name", "A"}, {"colour", 1}}},
         "scene 'T': /objects/0/colour (object 'A'): unknown key 'colour'"},
    };
    for (const Case& c : cases) {
        // A load that wrongly succeeds gives an empty string, which contains none of the expected
        // texts, so it fails the check too.
        std::string err = loadError(scene(c.objects));
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << ": got " << err;
    }
}

TEST_F(SceneTest, AFailedLoadKeepsTheCurrentScene) {
    zv::SceneManager::loadSceneFromJson("First", scene({{{"name", "Keep"}}}));
    // New is valid except for its component's type, so this also shows that objects of a failed
    // load do not stay behind.
    EXPECT_FALSE(loadError(scene({{{"name", "New"}, {"components", {{{"type", "Nope"}}}}}})).empty());
    EXPECT_EQ(zv::SceneManager::activeSceneName(), "First");
    EXPECT_NE(zv::findObject("Keep"), nullptr);
    EXPECT_EQ(zv::findObject("New"), nullptr);
}

TEST_F(SceneTest, AMissingSceneIsLoggedAndIgnored) {
    zv::SceneManager::loadSceneFromJson("First", scene({{{"name", "Keep"}}}));
    zv::SceneManager::loadScene("LEVEL999");
    // A load asked for by name takes effect in runFrame(), so a frame has to pass before the
    // active scene says anything about the outcome.
    engine.runFrame(1 / 60.f);
    EXPECT_EQ(zv::SceneManager::activeSceneName(), "First");
    ASSERT_FALSE(log_.empty());
    // Looks at the last line only, so the message about the scene must be the latest one logged.
    EXPECT_NE(log_.back().find("LEVEL999"), std::string::npos);
    // A name that points out of the scenes folder leaves the running scene in place as well.
    zv::SceneManager::loadScene("../prefabs/x");
    engine.runFrame(1 / 60.f);
    EXPECT_EQ(zv::SceneManager::activeSceneName(), "First");
}

TEST_F(SceneTest, ScenesSwitchAtTheEndOfTheFrameAndPersistentObjectsSurvive) {
    write("scenes/Two.json", scene({{{"name", "InTwo"}}}));
    zv::SceneManager::loadSceneFromJson("One", scene({{{"name", "InOne"}}, {{"name", "Keeper"}}}));
    // Has to be marked before the switch, which otherwise removes it together with InOne.
    zv::Object::dontDestroyOnLoad(*zv::findObject("Keeper"));
    zv::SceneManager::loadScene("Two");
    // The load is only requested so far; the old scene stays whole until the frame has run.
    EXPECT_NE(zv::findObject("InOne"), nullptr);
    engine.runFrame(1 / 60.f);
    EXPECT_EQ(zv::SceneManager::activeSceneName(), "Two");
    EXPECT_EQ(zv::findObject("InOne"), nullptr);
    EXPECT_NE(zv::findObject("InTwo"), nullptr);
    EXPECT_NE(zv::findObject("Keeper"), nullptr);
}

TEST_F(SceneTest, AsyncLoadsReportProgressThenSwitch) {
    write("scenes/Two.json", scene({{{"name", "InTwo"}}}));
    auto op = zv::SceneManager::loadSceneAsync("Two");
    // The load takes two frames: the first leaves progress at 0.9 with isDone still false, the
    // second makes the switch and sets isDone.
    engine.runFrame(1 / 60.f);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    engine.runFrame(1 / 60.f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(zv::SceneManager::activeSceneName(), "Two");
}

TEST_F(SceneTest, TemplatesResolveTheirOwnPathsAndTakeOverrides) {
    // The "Title" reference is relative to the template's root, so it holds wherever an instance
    // is placed and whatever it is called.
    write("prefabs/panel.json",
          {{"version", 1},
           {"object", {{"name", "Panel"}, {"components", {{{"type", "Holder"}, {"panel", "Title"}}}},
                       {"children", {{{"name", "Title"}}}}}}});
    // The scene renames the instance from Panel to Pause. Overrides are keyed by a path inside the
    // template, but a reference set by an override is resolved in the scene: "Pause" finds the
    // instance under its new name, so peer ends up pointing at the very Holder that contains it.
    zv::SceneManager::loadSceneFromJson(
        "T", scene({{{"template", "panel"}, {"name", "Pause"},
                     {"overrides", {{"", {{"components", {{"Holder", {{"count", 7}, {"peer", "Pause"}}}}}}},
                                    {"Title", {{"active", false}}}}}}}));
    zv::Object* p = zv::findObject("Pause");
    ASSERT_NE(p, nullptr);
    auto* h = p->getComponent<Holder>();
    EXPECT_EQ(h->count, 7);
    ASSERT_TRUE(h->panel);
    EXPECT_EQ(h->panel->name(), "Title");
    EXPECT_FALSE(h->panel->activeSelf());
    EXPECT_EQ(h->peer.get(), h);

    // Pause and its Title are still in the scene, so a second instance shows that each one binds
    // to its own child rather than to the first Title found.
    zv::Object& copy = zv::Prefab::load("panel").instantiate({3, 4, 0}, 0);
    EXPECT_EQ(copy.getComponent<Holder>()->panel->parent(), &copy);
    EXPECT_FLOAT_EQ(copy.transform().position().x, 3);
}

TEST_F(SceneTest, CheckSceneFileReportsEveryProblem) {
    write("scenes/bad.json", scene({{{"name", "A"}, {"components", {{{"type", "Holder"}, {"panel", "Nowhere"}}}}}}));
    write("scenes/good.json", scene({{{"name", "A"}, {"components", {{{"type", "Holder"}, {"panel", "A"}}}}}}));
    // Cut off in the middle of the array. The parse failure must come back as an entry in the
    // list, like a dangling reference, and not as an exception.
    std::ofstream(dir_ / "scenes/broken.json") << "{\"version\": 1, \"objects\": [";
    // An empty list means the file has no problems. The reference in good.json names the object
    // that holds it, which is allowed.
    EXPECT_TRUE(zv::checkSceneFile(dir_ / "scenes/good.json").empty());
    auto bad = zv::checkSceneFile(dir_ / "scenes/bad.json");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_NE(bad[0].find("bad.json: /objects/0/components/0/panel"), std::string::npos) << bad[0];
    auto broken = zv::checkSceneFile(dir_ / "scenes/broken.json");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken[0].find("not valid JSON"), std::string::npos);
}

// The physics steps (0.02 s) and the frames (1/60 s) fall in step only every 0.1 s: a scene loaded
// on any frame of that cycle must step its physics on the same frames after its load as one loaded
// on the engine's first frame, or the same throw lands differently depending on what came before.
TEST_F(SceneTest, PhysicsStepsAtTheSameFramesAfterALoadWhateverRanBefore) {
    // Runs some frames, loads a scene and returns how many physics steps fell into each of the
    // next 12 frames. Those frames span 0.2 s, two full cycles, so a shifted pattern shows.
    auto stepsPerFrame = [&](int framesBefore) {
        for (int i = 0; i < framesBefore; ++i) engine.runFrame(1 / 60.f);
        zv::SceneManager::loadSceneFromJson("S", scene({{{"name", "Any"}}}));
        std::vector<int> steps;
        for (int i = 0; i < 12; ++i) {
            const float before = zv::Time::fixedTime();
            engine.runFrame(1 / 60.f);
            // fixedTime() is a float, so the difference is only close to a multiple of 0.02;
            // truncating could turn one step into zero.
            steps.push_back(static_cast<int>(std::lround((zv::Time::fixedTime() - before) / 0.02f)));
        }
        return steps;
    };
    // This load comes before any frame, and 12 frames follow it. Round n therefore loads after 13n
    // frames: 13, 26, 39, 52 and 65, which are places 1 to 5 in the six-frame cycle.
    const std::vector<int> first = stepsPerFrame(0);
    // Each round runs 13 frames in all, so the loads fall on every frame of the six-frame cycle.
    for (int round = 1; round <= 5; ++round) EXPECT_EQ(stepsPerFrame(1), first) << "round " << round;
}

}  // namespace
