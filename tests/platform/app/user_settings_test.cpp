// The player's settings file: kept whole, read back, and a damaged one replaced by defaults for
// what it held wrong, with the old file kept aside.
#include "platform/app/user_settings.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class UserSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zv_settings_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / "settings.json") << text;
    }
    fs::path dir;
};

TEST_F(UserSettingsTest, SavedSettingsReadBackAndAMissingFileGivesTheDefaults) {
    EXPECT_EQ(zv::UserSettings::load(dir), zv::UserSettings{});
    zv::UserSettings s;
    s.musicVolume = 30;
    s.effectsVolume = 0;
    s.language = "ja";
    s.fullscreen = true;
    s.reminder = false;
    ASSERT_TRUE(s.save(dir / "deeper"));
    EXPECT_EQ(zv::UserSettings::load(dir / "deeper"), s);
    EXPECT_FALSE(fs::exists(dir / "deeper" / "settings.json.part"));
}

TEST_F(UserSettingsTest, ADamagedFileGivesDefaultsForWhatIsWrongAndIsKeptAside) {
    struct Case {
        const char* text;
        int music;
        std::string language;
    };
    const Case cases[] = {
        {"{\"musicVolume\": 40, \"lang", 100, "system"},                   // cut off
        {"[1, 2]", 100, "system"},                                         // not an object
        {"{\"musicVolume\": 400, \"language\": \"fr\"}", 100, "fr"},       // out of range
        {"{\"musicVolume\": \"loud\", \"language\": \"fr\"}", 100, "fr"},  // wrong kind
        {"{\"musicVolume\": 40, \"language\": \"../../x\"}", 40, "system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.text);
        const zv::UserSettings s = zv::UserSettings::load(dir);
        EXPECT_EQ(s.musicVolume, c.music);
        EXPECT_EQ(s.language, c.language);
        std::ifstream aside(dir / "settings.json.damaged");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.text);
        // What was read is written back, so the next start reads it without complaint.
        EXPECT_EQ(zv::UserSettings::load(dir), s);
        fs::remove(dir / "settings.json.damaged");
    }
}

}  // namespace
