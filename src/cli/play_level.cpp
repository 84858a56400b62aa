// `zorvane play-level N [--shot DX,DY]… [--json]`: plays a level headless and prints the result.

#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "cli/commands.hpp"
#include "core/level_runner.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/store_error.hpp"
#include "progress/progress_rules.hpp"

namespace zorvane::cli {

namespace {

constexpr const char* kUsage = "zorvane play-level N [--shot DX,DY]… [--json]";

int usageError(const std::string& problem) {
    return badArgs("play-level", problem, kUsage);
}

}  // namespace

// The "stored" key is present either way, as null when the run has no stored value. nlohmann::json
// sorts its keys by default, so the output starts with count and level, not in the order written
// here.
std::string formatLevelRunJson(const LevelRunResult& r) {
    nlohmann::json j = {{"level", r.level},   {"result", r.result}, {"stars", r.stars},   {"stored", nullptr},
                        {"thrown", r.thrown}, {"count", r.count},   {"target", r.target}, {"title", r.title}};
    if (r.stored) j["stored"] = *r.stored;
    return j.dump();
}

// The arguments and the level's scene are checked before a store is opened, so a mistyped command
// leaves the store alone. A level that was played returns 0 whatever its result; a caller has to
// read the output to learn how it went.
int runPlayLevel(const Options& options, const std::vector<std::string>& args) {
    std::optional<int> level;
    std::vector<zv::Vec2> shots;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--shot") {
            zv::Vec2 shot;
            if (i + 1 >= args.size() || !parseShot(args[i + 1], shot))
                return usageError("--shot needs DX,DY in world units, each from -1000 to 1000");
            shots.push_back(shot);
            // Steps over the value, which would otherwise be read as an argument of its own.
            ++i;
        } else if (!level && !a.empty() && a[0] != '-') {
            int n = 0;
            // The first bare word is the level. "0" is refused here, while "-5" or a second number
            // goes to the unexpected argument below.
            if (!parseInt(a, n) || n <= 0) return usageError("not a level number: " + a);
            level = n;
        } else {
            return usageError(unexpectedArgument(a));
        }
    }
    if (!level) return usageError("which level?");
    if (!zv::SceneManager::sceneExists(getLevelSceneName(*level))) {
        std::cerr << "zorvane play-level: there is no level " << *level << " (no scene "
                  << getLevelSceneName(*level) << ")\n";
        return 1;
    }
    // A level played from the command line keeps its stars to itself unless a store is named.
    if (!options.dataDirGiven) {
        openCopyOfProgress(options);
    } else {
        try {
            zv::Prefs::open(options.dataDir);
        } catch (const zv::StoreError& e) {
            std::cerr << "zorvane: " << e.what() << "\n";
            // The store can be open in spite of the exception; the level is then played after the
            // message.
            if (!zv::Prefs::isOpen()) return 1;
        }
    }
    zv::Log::setQuiet(true);
    LevelRunResult r = playLevel(*level, shots);
    zv::Log::setQuiet(false);
    // The result is already in r, so the store can close before anything is printed.
    zv::Prefs::close();
    if (json) {
        std::cout << formatLevelRunJson(r) << "\n";
    } else {
        std::cout << "level " << r.level << ": " << r.result << ", " << r.stars << " stars, " << r.count
                  << " of " << r.target << " bottles down with " << r.thrown << " balls\n";
    }
    return 0;
}

}  // namespace zorvane::cli
