// The zorvane executable's command line, run as a player or a tool would run it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_zorvane.hpp"

namespace {

using zorvane::testing::runZorvane;

// Standard output and standard error together, as a player sees them.
struct Result {
    int code = -1;
    std::string out;
};

Result run(const std::string& args) {
    auto r = runZorvane(args);
    return {r.code, r.all()};
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zv_cli_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dataDir() const { return "--data-dir " + dir_.string(); }
    std::filesystem::path dir_;
};

TEST_F(CliTest, AValueWrittenByOneProcessIsReadByTheNext) {
    EXPECT_EQ(run(dataDir() + " prefs set level7 3").code, 0);
    Result get = run(dataDir() + " prefs get level7");
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.out, "3\n");
}

TEST_F(CliTest, BadArgumentsPrintUsageAndExitWithTwo) {
    for (const char* args : {"bogus-command", "prefs", "prefs set level7 three", "--data-dir", "screenshot --size 12"}) {
        Result r = run(dataDir() + " " + args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << args << "\n" << r.out;
    }
}

TEST_F(CliTest, AMistakeIsCalledByItsName) {
    struct Case {
        const char* args;
        const char* expected;
    };
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--fullscreen --bogus", "unknown option '--bogus'"},
        {"bogus-command", "unknown command 'bogus-command'"},
        {"play-level 1 --bogus", "unknown option '--bogus'"},
        {"solve 1 --bogus", "unknown option '--bogus'"},
        {"solve -3", "not a level number: -3"},
        {"screenshot --scene Splash --bogus", "unknown option '--bogus'"},
        {"screenshot --scene Splash --out", "--out needs a value"},
        {"check-scenes --bogus", "unknown option '--bogus'"},
        {"play --bogus", "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        Result r = run(dataDir() + " " + c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(CliTest, VersionIsPrintedAloneAndTouchesNothing) {
    Result r = run(dataDir() + "/data --version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, std::string("zorvane ") + ZORVANE_VERSION + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
}

TEST_F(CliTest, CheckScenesNamesTheFileAndThePlaceOfEachProblem) {
    struct Case {
        const char* file;
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown_component.json", R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
         "unknown_component.json: /objects/0/components/0/type (object 'A'): unknown component type 'NoSuchThing'"},
        {"unknown_field.json", R"({"version": 1, "objects": [{"name": "Cam", "components": [{"type": "Camera", "orthoSize": 5}]}]})",
         "unknown_field.json: /objects/0/components/0/orthoSize (object 'Cam'): component 'Camera' has no field 'orthoSize'"},
        {"dangling.json",
         R"({"version": 1, "objects": [{"name": "A", "children": [{"name": "B", "template": "no_such_template"}]}]})",
         "dangling.json: /objects/0/children/0/template (object 'A'): template 'no_such_template' could not be loaded"},
    };
    for (const Case& c : cases) {
        std::filesystem::path f = dir_ / c.file;
        std::ofstream(f) << c.body;
        Result r = run("check-scenes " + f.string());
        EXPECT_EQ(r.code, 1) << c.file;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    }
}

TEST_F(CliTest, EveryShippedSceneAndTemplateLoads) {
    Result r = run("check-scenes");
    EXPECT_EQ(r.code, 0) << r.out;
}

}  // namespace
