// Scene and template files are player-editable: hostile ones give one clear error naming the file
// and the place, and leave nothing behind. Each case here once crashed, hung or misled the loader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/json_reader.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"

namespace {

// Feeds malformed, oversized and extreme scene data to checkSceneText, checkSceneFile and
// SceneManager, and compares the errors with expected fragments. The component declared here gives
// the data typed fields to go wrong in: integers, a float, a vector, a colour and a handle to
// another object. The fixture writes a small valid template to a temporary asset root, which some
// cases instantiate and override. The tests that load or check scene text also look at the
// engine's root objects, since a failed load must not leave any behind.
class Probe : public zv::Component {
  public:
    int count = 0;
    float speed = 0;
    unsigned char small = 0;
    zv::Vec2 at;
    zv::Color tint;
    zv::Handle<zv::Object> other;
};

// The strings are the JSON keys that the cases use and that appear in error paths such as
// /components/0/tint; renaming one breaks the expected texts.
ZV_COMPONENT(Probe, f) {
    f.field("count", &Probe::count);
    f.field("speed", &Probe::speed);
    f.field("small", &Probe::small);
    f.field("at", &Probe::at);
    f.field("tint", &Probe::tint);
    f.field("other", &Probe::other);
}

// `n` must not be negative: the cast to size_t would turn it into a huge size for reserve.
std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// `n` objects, each the only child of the one before.
std::string nestedChildren(int n) {
    // Each repeat adds two JSON levels, an object and its children array: n = 1 gives an object
    // whose children array holds one empty object. 40 repeats thus make 80 levels plus the few
    // around them, below the limit of 100, while 10,000 go far beyond it.
    return "{\"version\":1,\"objects\":[" + repeat("{\"children\":[", n) + "{}" + repeat("]}", n) + "]}";
}

// The nested arrays stand where an integer belongs. The expected error is about depth and not
// about the type, so the depth limit has to take effect first.
std::string deepValue(int n) {
    return "{\"version\":1,\"objects\":[{\"components\":[{\"type\":\"Probe\",\"count\":" + repeat("[", n) +
           repeat("]", n) + "}]}]}";
}

class HostileSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from sharing, or deleting,
        // each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("zv_hostile_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "prefabs");
        zv::Assets::setRoot(dir_);
        // The temporary stream closes the file at the end of this statement, so the template is
        // complete before a test loads it. Its `other` names the child `lid`, a reference that can
        // be resolved.
        std::ofstream(dir_ / "prefabs/box.json")
            << R"({"version":1,"object":{"name":"box","children":[{"name":"lid"}],
                   "components":[{"type":"Probe","other":"lid"}]}})";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    zv::Engine engine;
};

TEST_F(HostileSceneTest, EachHostileTextGivesOneShortErrorNamingThePlace) {
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // Several numbers sit just past a type's range. 4294967297 is 2^32 + 1 and would become 1, a
    // valid version, if cut to 32 bits; 4294967296 would become 0. 1e300 fits a double but not a
    // float, and 1e400 fits neither. Byte 41 in the overflow message is the last character of
    // 1e400, counted from 1.
    const Case cases[] = {
        // The path of places came back one step short when an override's field failed.
        {"override with a bad name",
         R"({"version":1,"objects":[{"template":"box","overrides":{"":{"name":5}}}]})",
         "hostile.json: /objects/0/overrides//name (object 'box'): expected a string"},
        {"several overrides, the last bad",
         R"({"version":1,"objects":[{"template":"box","overrides":{"":{"tag":"a"},"lid":{"active":true,"name":[]}}}]})",
         "/objects/0/overrides/lid/name (object 'box/lid'): expected a string"},
        {"object name of the wrong type", R"({"version":1,"objects":[{"name":[1]}]})", "/objects/0/name"},
        {"template instance name of the wrong type",
         R"({"version":1,"objects":[{"template":"box","name":{}}]})", "/objects/0/name"},
        {"objects nested 10,000 deep", nestedChildren(10000), "nest deeper than 100 levels"},
        {"objects nested 40 deep in 80 JSON levels", nestedChildren(40), ""},
        {"a value nested 50,000 deep", deepValue(50000), "nest deeper than 100 levels"},
        {"a number beyond a double", R"({"version":1,"objects":[{"rotation":1e400}]})",
         "hostile.json: not valid JSON at byte 41: [json.exception.out_of_range.406] number overflow parsing "
         "'1e400'"},
        {"a version beyond an int", R"({"version":1e300,"object":{"name":"x"}})",
         "/version: expected \"version\": 1"},
        {"a version that wraps to 1", R"({"version":4294967297,"objects":[]})",
         "/version: expected \"version\": 1"},
        {"a rotation beyond a float", R"({"version":1,"objects":[{"rotation":1e300}]})",
         "/objects/0/rotation (object 'Object'): expected a finite number within range, found 1e+300"},
        {"a scale beyond a float", R"({"version":1,"objects":[{"scale":[1,-1e39]}]})", "/objects/0/scale"},
        {"an integer field beyond an int",
         R"({"version":1,"objects":[{"components":[{"type":"Probe","count":4294967296}]}]})",
         "expected an integer from -2147483648 to 2147483647, found 4294967296"},
        {"a byte field beyond a byte",
         R"({"version":1,"objects":[{"components":[{"type":"Probe","small":-1}]}]})",
         "expected an integer from 0 to 255"},
        {"a colour beyond a float",
         R"({"version":1,"objects":[{"components":[{"type":"Probe","tint":[1,1,1e99]}]}]})",
         "/components/0/tint"},
        {"a layer beyond the layers", R"({"version":1,"objects":[{"layer":100}]})",
         "expected a layer from 0 to 31"},
        {"a key given twice", R"({"version":1,"objects":[{"name":"a","tag":"t","name":"b"}]})",
         "hostile.json: /objects/0: the key 'name' is given twice"},
        {"a key given twice in a template's overrides",
         R"({"version":1,"objects":[{"template":"box","overrides":{"lid":{},"lid":{}}}]})",
         "/objects/0/overrides: the key 'lid' is given twice"},
        {"a huge bad value",
         "{\"version\":1,\"objects\":[{\"components\":[{\"type\":\"Probe\",\"at\":\"" +
             std::string(100000, 'x') + "\"}]}]}",
         "expected [x, y], found \"xxxx"},
    };
    for (const Case& c : cases) {
        auto errors = zv::checkSceneText(c.text, "hostile.json", "hostile");
        // An empty expected text marks input that must pass without an error.
        if (!*c.expected) {
            EXPECT_TRUE(errors.empty()) << c.what << ": " << (errors.empty() ? "" : errors[0]);
            continue;
        }
        // Stops here unless there is exactly one error, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos)
            << c.what << ": got " << errors[0].substr(0, 400);
        // The limit also covers the case with a 100,000 character value, so a message may quote no
        // more than a short piece of the input.
        EXPECT_LT(errors[0].size(), 400u) << c.what;
        EXPECT_TRUE(engine.roots().empty()) << c.what << ": objects left behind";
    }
}

TEST_F(HostileSceneTest, TooManyObjectsIsAnError) {
    // One object plus 100,000 more makes 100,001, so the object at index 100000 is the first over
    // the limit and the one the error names.
    std::string text = "{\"version\":1,\"objects\":[{}" + repeat(",{}", 100000) + "]}";
    auto errors = zv::checkSceneText(text, "many.json", "many");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("many.json: /objects/100000"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("more than 100000 objects"), std::string::npos) << errors[0];
    EXPECT_TRUE(engine.roots().empty());
}

// A template that fails half-way through a scene load leaves the current scene as it was.
TEST_F(HostileSceneTest, AFailedTemplateLeavesNoObjectsInTheCurrentScene) {
    // The template is valid JSON with a child of its own; it fails because `other` names an object
    // that doesn't exist.
    std::ofstream(dir_ / "prefabs/bad.json")
        << R"({"version":1,"object":{"name":"bad","children":[{"name":"x"}],"components":[{"type":"Probe","other":"nowhere"}]}})";
    // This becomes the current scene. The failing load lists a good object before the bad
    // template, so objects of both could be left over; `kept` must remain the sole root.
    zv::SceneManager::loadSceneFromJson("Keep",
                                        zv::Json::parse(R"({"version":1,"objects":[{"name":"kept"}]})"));
    EXPECT_THROW(zv::SceneManager::loadSceneFromJson(
                     "T", zv::Json::parse(R"({"version":1,"objects":[{"name":"a"},{"template":"bad"}]})")),
                 zv::LoadError);
    ASSERT_EQ(engine.roots().size(), 1u);
    EXPECT_EQ(engine.roots()[0]->name(), "kept");
}

TEST_F(HostileSceneTest, FilesThatAreNotSceneFilesAreNamedForWhatTheyAre) {
    struct Case {
        std::filesystem::path file;
        const char* expected;
    };
    // One byte over the limit: kMaxFileBytes is 16777216, or 16 * 1024 * 1024, hence the 16777217
    // in the expected message.
    std::ofstream(dir_ / "big.json") << std::string(zv::JsonReader::kMaxFileBytes + 1, ' ');
    const Case cases[] = {
        {dir_ / "missing.json", "missing.json: no such file"},
        {dir_, ": is a directory, not a scene or template file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {dir_ / "big.json", "big.json: is 16777217 bytes; scene and template files are limited to 16 MB"},
    };
    // /dev/zero gives bytes without end, so it has to be refused by its kind and not by reading it
    // to the end.
    for (const Case& c : cases) {
        auto errors = zv::checkSceneFile(c.file);
        ASSERT_EQ(errors.size(), 1u) << c.file;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

}  // namespace
