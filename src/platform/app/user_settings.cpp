/*
 * Reads and writes the player's settings as JSON. load() starts from the defaults and overwrites
 * each field only with a value that passes its check, so one bad value does not cost the others.
 * Anything wrong sets a single `damaged` flag, which at the end moves the old file aside and calls
 * save() with the result.
 */
#include "platform/app/user_settings.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/window_settings.hpp"
#include "platform/engine/log.hpp"

namespace zv {

namespace {

constexpr const char* kFile = "settings.json";

// Checks the form only: "fr" passes, while "FR" and "fra" do not.
bool validLanguage(const std::string& code) {
    if (code == "system") return true;
    if (code.size() != 2) return false;
    for (char c : code)
        if (c < 'a' || c > 'z') return false;
    return true;
}

}  // namespace

UserSettings UserSettings::load(const std::filesystem::path& folder) {
    UserSettings s;
    if (folder.empty()) return s;
    const auto file = folder / kFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    // With exceptions turned off, bad JSON gives a discarded value, which the next line tests.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    bool damaged = j.is_discarded() || !j.is_object();
    if (!damaged) {
        auto percent = [&](const char* key, int& out) {
            auto it = j.find(key);
            if (it == j.end()) return;
            // The type is tested before the value is read. A missing key keeps the default without
            // counting as damage; 150 or 50.5 counts as damage and keeps the default too.
            if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 100) {
                damaged = true;
                return;
            }
            out = it->get<int>();
        };
        auto flag = [&](const char* key, bool& out) {
            auto it = j.find(key);
            if (it == j.end()) return;
            if (!it->is_boolean()) {
                damaged = true;
                return;
            }
            out = it->get<bool>();
        };
        percent("musicVolume", s.musicVolume);
        percent("effectsVolume", s.effectsVolume);
        flag("fullscreen", s.fullscreen);
        flag("reminder", s.reminder);
        if (auto it = j.find("language"); it != j.end()) {
            if (it->is_string() && validLanguage(it->get<std::string>()))
                s.language = it->get<std::string>();
            else
                damaged = true;
        }
    }
    if (damaged) {
        Log::warning(
            "settings: " + file.string() +
            " is damaged; using the default settings for what it held wrong (the old file is kept as " +
            kFile + ".damaged)");
        std::error_code ec;
        auto aside = file;
        aside += ".damaged";
        // The rename comes before save(), which writes to the same path and would replace the old
        // content. A failed rename is ignored, and loading goes on.
        std::filesystem::rename(file, aside, ec);
        s.save(folder);
    }
    return s;
}

bool UserSettings::save(const std::filesystem::path& folder) const {
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Tests the error code and not the return value, which is also false when the folder already
    // exists.
    if (ec) return false;
    const nlohmann::json j{
        {"version", 1},         {"musicVolume", musicVolume}, {"effectsVolume", effectsVolume},
        {"language", language}, {"fullscreen", fullscreen},   {"reminder", reminder}};
    return writeWholeFile(folder / kFile, j.dump(2) + "\n");
}

}  // namespace zv
