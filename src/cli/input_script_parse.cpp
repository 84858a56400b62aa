// Reading input scripts: the steps and their arguments. Kept apart from playing them, so that the
// parser can be built and fuzzed on its own (fuzz/input_script_fuzz.cpp).

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "cli/args.hpp"
#include "cli/input_script.hpp"
#include "platform/engine/input.hpp"

namespace zorvane {

namespace {

constexpr float kPullWait = 60.0f;    // seconds a pull waits for a ball at the slingshot
constexpr float kResultWait = 60.0f;  // seconds wait-result waits by default

// The size has to match the number of rows: a row too few would leave a null name for named() to
// compare with. "a" and "b" are second names for south and east.
constexpr std::array<std::pair<const char*, zv::PadButton>, 16> kPadButtons = {{
    {"south", zv::PadButton::South},
    {"east", zv::PadButton::East},
    {"west", zv::PadButton::West},
    {"north", zv::PadButton::North},
    {"back", zv::PadButton::Back},
    {"start", zv::PadButton::Start},
    {"lb", zv::PadButton::LeftShoulder},
    {"rb", zv::PadButton::RightShoulder},
    {"up", zv::PadButton::DpadUp},
    {"down", zv::PadButton::DpadDown},
    {"left", zv::PadButton::DpadLeft},
    {"right", zv::PadButton::DpadRight},
    {"lt", zv::PadButton::LeftTrigger},
    {"rt", zv::PadButton::RightTrigger},
    {"a", zv::PadButton::South},
    {"b", zv::PadButton::East},
}};

constexpr std::array<std::pair<const char*, zv::Key>, 13> kKeys = {{
    {"escape", zv::Key::Escape},
    {"space", zv::Key::Space},
    {"return", zv::Key::Return},
    {"f11", zv::Key::F11},
    {"left", zv::Key::Left},
    {"right", zv::Key::Right},
    {"up", zv::Key::Up},
    {"down", zv::Key::Down},
    {"tab", zv::Key::Tab},
    {"shift", zv::Key::Shift},
    {"pageup", zv::Key::PageUp},
    {"pagedown", zv::Key::PageDown},
    {"p", zv::Key::P},
}};

// Looks `name` up in a table of names; false when it is not there.
template <class T, size_t N>
bool named(const std::array<std::pair<const char*, T>, N>& table, const std::string& name, T& out) {
    // Compares the exact text, so "Escape" is not found. On a miss, out is left untouched.
    for (auto& [n, v] : table)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace

bool InputScript::keyNamed(const std::string& name, zv::Key& out) {
    return named(kKeys, name, out);
}
bool InputScript::padButtonNamed(const std::string& name, zv::PadButton& out) {
    return named(kPadButtons, name, out);
}

namespace {

// True when the whole word is a number from 0 to 3600. stof() throws on text that is no number and
// stops early on "2.5s" (3 of 4 characters used), and nan fails the range test. out may hold a
// refused value: "5000" stores 5000 and returns false, so callers must not use it then.
bool parseSeconds(const std::string& word, float& out) {
    try {
        size_t used = 0;
        out = std::stof(word, &used);
        return used == word.size() && out >= 0 && out <= 3600;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Throws at the first bad line, so a caller gets the whole script or none of it. Key names, button
// names and numbers are checked here because advance() relies on them.
InputScript InputScript::parse(const std::string& text, const std::string& sourceName) {
    InputScript script;
    script.source_ = sourceName;
    std::istringstream lines(text);
    std::string line;
    // The count goes up on skipped lines too, so messages match the lines of the text.
    for (int number = 1; std::getline(lines, line); ++number) {
        auto bad = [&](const std::string& why) {
            return std::runtime_error(sourceName + ":" + std::to_string(number) + ": " + why);
        };
        std::istringstream words(line);
        std::string word;
        // A blank line yields no word, and neither does one with just a carriage return.
        if (!(words >> word) || word[0] == '#') continue;
        Step step;
        step.line = number;
        // In "2.5 tap Canvas/UIComponents/play" the first word becomes the delay, and "tap" then
        // takes its place in word. Without a delay, word already names the step.
        if (parseSeconds(word, step.delay)) {
            if (!(words >> word)) throw bad("a delay needs a step after it");
        } else if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-')) {
            // A first word that starts like a number but was refused, such as "4000", "-1" or
            // "2s", would otherwise be reported as an unknown step.
            throw bad("'" + word + "' is not a delay in seconds between 0 and 3600");
        }
        std::string rest;
        // Taken as one piece, so object paths and file names may contain spaces.
        std::getline(words >> std::ws, rest);
        // load() reads in binary, so Windows line ends leave a carriage return here, which would
        // become part of the target.
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r' || rest.back() == '\t'))
            rest.pop_back();
        if (word == "tap") {
            if (rest.empty()) throw bad("tap needs an object path or name");
            step.kind = Step::Kind::Tap;
            step.target = rest;
        } else if (word == "key" || word == "pad") {
            std::istringstream args(rest);
            std::string name, hold;
            args >> name;
            zv::Key key;
            zv::PadButton button;
            // The value found is dropped: the step keeps the name, and advance() looks it up
            // again. A missing name is empty and is refused here as unknown.
            if (word == "key" && !keyNamed(name, key)) throw bad("unknown key '" + name + "'");
            if (word == "pad" && !padButtonNamed(name, button))
                throw bad("unknown pad button '" + name + "'");
            // The time is optional: without a second word this read fails and hold stays 0, and
            // the read below fails as well.
            if (args >> hold && !parseSeconds(hold, step.hold))
                throw bad("'" + hold + "' is not a hold time in seconds");
            if (args >> hold) throw bad(word + " takes a name and a hold time only");
            step.kind = word == "key" ? Step::Kind::Key : Step::Kind::Pad;
            step.target = name;
        } else if (word == "wait-scene") {
            std::istringstream args(rest);
            std::string timeout;
            if (!(args >> step.target)) throw bad("wait-scene needs a scene name");
            if (args >> timeout && !parseSeconds(timeout, step.timeout))
                throw bad("'" + timeout + "' is not a time-out in seconds");
            if (args >> timeout) throw bad("wait-scene takes a scene name and a time-out only");
            step.kind = Step::Kind::WaitScene;
        } else if (word == "pull" || word == "hold") {
            zv::Vec2 shot;
            // Spaces are refused first, so "-3, -1" fails before parseShot() sees it.
            if (rest.find(' ') != std::string::npos || !cli::parseShot(rest, shot))
                throw bad(word + " needs DX,DY in world units, e.g. " + word + " -3,-1");
            step.kind = Step::Kind::Pull;
            step.release = word == "pull";
            step.dx = shot.x;
            step.dy = shot.y;
            step.timeout = kPullWait;
        } else if (word == "wait-result") {
            // Set before the argument is read, so that a given number replaces it.
            step.timeout = kResultWait;
            if (!rest.empty() && !parseSeconds(rest, step.timeout))
                throw bad("'" + rest + "' is not a time-out in seconds");
            step.kind = Step::Kind::WaitResult;
        } else if (word == "snap") {
            if (rest.empty()) throw bad("snap needs a file name");
            step.kind = Step::Kind::Snap;
            step.target = rest;
        } else if (word == "quit") {
            if (!rest.empty()) throw bad("quit takes no arguments");
            step.kind = Step::Kind::Quit;
        } else {
            throw bad("unknown step '" + word +
                      "' (tap, key, pad, pull, hold, wait-scene, wait-result, snap or quit)");
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

InputScript InputScript::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read input script " + file.string());
    // An empty file gives an empty text and so a script without steps, for which advance() returns
    // Finished at once.
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

}  // namespace zorvane
