// `zorvane solve N… [--json] [--workers K] [--stats]`: searches winning shots for levels and prints
// them; --stats adds each level's difficulty report.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "cli/commands.hpp"
#include "core/level_solver.hpp"
#include "core/level_stats.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs.hpp"
#include "progress/progress_rules.hpp"

namespace zorvane::cli {

namespace {

constexpr const char* kUsage = "zorvane solve N… [--json] [--workers K] [--stats]";

// Parses the plain solution text back and adds one member, so the fields shared with the output
// without --stats come from a single place.
std::string formatSolutionWithStatsJson(const LevelSolution& solution, const LevelStats& stats) {
    nlohmann::json j = nlohmann::json::parse(formatSolutionJson(solution));
    j["stats"] = statsToJson(stats);
    return j.dump();
}

std::string formatStatsLine(const LevelSolution& s, const LevelStats& st) {
    std::string_view world = getWorldCode(s.level);
    char line[320];
    // The world code is a string_view, which need not end in a zero byte, hence the explicit
    // length for %.*s. snprintf cuts a line longer than the buffer instead of writing past it. The
    // win rate is a fraction, so 0.25 is shown as 25.0 %.
    std::snprintf(
        line, sizeof line,
        "level %d (%.*s %d): %s, %d stars with %zu shots; random-pull win rate %.1f %% (%zu of %d); "
        "fewest shots %d, for three stars %d; tolerance x ±%.3f, y ±%.3f",
        s.level, static_cast<int>(world.size()), world.data(), getDisplayedLevelNumber(s.level),
        s.won ? "won" : "not won", s.stars, s.shots.size(), st.winRate() * 100.0, st.winningPulls.size(),
        st.grid, st.fewestShots, st.fewestShotsThreeStars, st.toleranceX, st.toleranceY);
    return line;
}

}  // namespace

std::string formatSolutionJson(const LevelSolution& s) {
    nlohmann::json shots = nlohmann::json::array();
    // Two numbers in braces become a nested array, so two shots give [[dx,dy],[dx,dy]].
    for (const SolverShot& shot : s.shots) shots.push_back({shot.dx, shot.dy});
    nlohmann::json j = {{"level", s.level}, {"won", s.won}, {"stars", s.stars}, {"shots", shots}};
    return j.dump();
}

// Checks the whole command line and the existence of every level before the first search, then
// solves the levels one by one in the order given. A level named twice is solved twice.
int runSolve(const Options&, const std::vector<std::string>& args) {
    auto usageError = [](const std::string& problem) { return badArgs("solve", problem, kUsage); };
    std::vector<int> levels;
    bool json = false;
    bool stats = false;
    SolverOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        int n = 0;
        if (a == "--json") {
            json = true;
        } else if (a == "--stats") {
            stats = true;
        } else if (a == "--workers") {
            if (i + 1 >= args.size() || !parseInt(args[i + 1], n) || n <= 0)
                return usageError("--workers needs a positive number");
            // More workers than cores only wait for each other (one process each).
            const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
            // cores is at least 1 even where hardware_concurrency() reports 0 for an unknown
            // count, so the cap cannot bring n down to 0. With 4 cores, --workers 8 becomes 4.
            if (n > cores) {
                std::cerr << "zorvane solve: --workers " << n << " is more than the " << cores
                          << " cores here; using " << cores << "\n";
                n = cores;
            }
            options.workers = n;
            // Steps over the value; otherwise the 3 of "--workers 3" would be read again as level
            // 3.
            ++i;
        } else if (parseInt(a, n) && n > 0) {
            // Zero and negative numbers fail the n > 0 test and end in one of the error branches
            // below.
            levels.push_back(n);
        } else if (looksLikeOption(a)) {
            return usageError(unexpectedArgument(a));
        } else {
            return usageError("not a level number: " + a);
        }
    }
    if (levels.empty()) return usageError("which levels?");
    // Checked for all levels up front, so a wrong number at the end of the list is reported before
    // time is spent on the levels ahead of it.
    for (int level : levels)
        if (!zv::SceneManager::sceneExists(getLevelSceneName(level))) {
            std::cerr << "zorvane solve: there is no level " << level << " (no scene "
                      << getLevelSceneName(level) << ")\n";
            return 1;
        }
    // The search never reads or writes saved progress: every attempt has a store in memory.
    zv::Prefs::openInMemory();
    zv::Log::setQuiet(true);
    // Becomes 1 when a level throws, while the remaining levels are still solved. A level that is
    // searched but not won leaves it at 0.
    int status = 0;
    for (int level : levels) {
        try {
            // A late effect on the levels with the longer waits is given its time.
            SolverOptions search = options;
            // Takes the longer wait: with 10 seconds in the options and 14 for the level, the
            // search uses 14. Only the copy is changed, so the next level starts from the plain
            // options again.
            search.turnSeconds = std::max(options.turnSeconds, statsTurnSeconds(level));
            LevelSolution s = solveLevel(level, search);
            if (stats) {
                // The report records the three-star solution that leaves the player most room.
                s = chooseTolerantSolution(level, s, options);
                LevelStats st = measureLevel(level, s, options);
                std::cout << (json ? formatSolutionWithStatsJson(s, st) : formatStatsLine(s, st))
                          << std::endl;
            } else if (json) {
                // endl flushes, so a reader on a pipe gets each level's result when it is ready
                // and not at the end of the run.
                std::cout << formatSolutionJson(s) << std::endl;
            } else {
                std::cout << "level " << s.level << ": " << (s.won ? "won" : "not won") << ", " << s.stars
                          << " stars with " << s.shots.size() << " shots (" << s.attempts << " attempts)";
                // Written as the --shot DX,DY arguments that the screenshot command accepts. The
                // stream's default precision keeps six significant digits, so these values can be
                // rounded.
                for (const SolverShot& shot : s.shots) std::cout << " --shot " << shot.dx << "," << shot.dy;
                std::cout << std::endl;
            }
        } catch (const std::exception& e) {
            std::cerr << "zorvane solve: level " << level << ": " << e.what() << "\n";
            status = 1;
        }
    }
    zv::Log::setQuiet(false);
    zv::Prefs::close();
    return status;
}

}  // namespace zorvane::cli
