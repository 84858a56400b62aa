// Power cuts under the progress store: at every point of a level result save and of a run of
// `prefs set`, the power goes, whatever had not been synced is lost, and the store is opened again.
// It must open sound (integrity checked on open) and hold every write that returned before the cut.
//
// The test runs ZV_POWER_CUTS cuts (default 300); a long run:
//   ZV_POWER_CUTS=10000 build/tests/test_progress --gtest_filter='PowerCut*'
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/commands.hpp"
#include "platform/store/power_cut_vfs.hpp"
#include "platform/store/prefs.hpp"
#include "progress/progress_rules.hpp"

namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, std::string>;

// What the store must hold: the values of acknowledged writes, and for the write the cut
// interrupted, either the value before it or its new one.
struct Expected {
    std::map<std::string, Value> values;
    struct InFlight {
        std::string key;
        std::optional<Value> old, now;
    };
    std::optional<InFlight> inFlight;

    void starting(const std::string& key, Value v) {
        auto it = values.find(key);
        inFlight =
            InFlight{key, it == values.end() ? std::nullopt : std::optional<Value>(it->second), std::move(v)};
        if (it != values.end()) values.erase(it);
    }
    void acknowledged() {
        values[inFlight->key] = *inFlight->now;
        inFlight.reset();
    }
};

// The game's writes in one run: a level won (the best result rises twice, then a new level), then
// the player's tool setting values, each `prefs set` a process of its own. Stops at the first write
// that fails, as a machine without power would. `round` varies keys and values between runs.
void playWrites(const fs::path& dir, int round, Expected& e) {
    try {
        zv::Prefs::open(dir);
        for (auto [level, stars] : {std::pair{5, 1}, {5, 3}, {113 + round % 3, 2}}) {
            const std::string key = zorvane::getLevelKey(level);
            e.starting(key, std::max(zv::Prefs::getInt(key), stars));  // a result only ever rises
            zorvane::updateLevelStars(level, stars);
            e.acknowledged();
        }
        zv::Prefs::close();
    } catch (const zv::StoreError&) {
        zv::Prefs::close();
        return;
    }
    const std::vector<std::vector<std::string>> commands = {
        {"set", "level7", std::to_string(round % 4)},
        {"set", "level8", "3"},
        {"set-string", "BallSelected", "ball" + std::to_string(round)},
        {"set", "level7", std::to_string(round % 4 + 1)},
        {"set", "SOUND", std::to_string(round % 2)},
    };
    for (const auto& c : commands) {
        std::ostringstream out, err;
        e.starting(c[1], c[0] == "set" ? Value(std::stoi(c[2])) : Value(c[2]));
        if (zorvane::cli::runPrefsCommand(c, dir, out, err) != zorvane::cli::kPrefsOk) return;
        e.acknowledged();
    }
}

// Opens the store after the cut and compares; returns what is wrong (empty when nothing is) and
// leaves what the store holds in `now`.
std::string checkAfterCut(const fs::path& dir, const Expected& e, std::map<std::string, Value>& now) {
    now.clear();
    try {
        zv::Prefs::open(dir);
    } catch (const zv::StoreError& err) {
        zv::Prefs::close();
        return std::string("damaged: ") + err.what();
    }
    for (const auto& entry : zv::Prefs::list()) now[entry.key] = entry.value;
    zv::Prefs::close();
    auto held = [&](const std::string& key) {
        auto it = now.find(key);
        return it == now.end() ? std::nullopt : std::optional<Value>(it->second);
    };
    std::string problems;
    for (const auto& [key, v] : e.values)
        if (held(key) != v) problems += "lost " + key + "; ";
    if (e.inFlight && held(e.inFlight->key) != e.inFlight->old && held(e.inFlight->key) != e.inFlight->now)
        problems += "half-written " + e.inFlight->key + "; ";
    return problems;
}

TEST(PowerCut, TheStoreOpensSoundWithEveryAcknowledgedWrite) {
    const char* env = std::getenv("ZV_POWER_CUTS");
    const int cuts = env && *env ? std::atoi(env) : 300;
    const fs::path dir = fs::temp_directory_path() / ("zv_power_cut_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    zv::PowerCutVfs::install();

    // How many writes and syncs a run makes, on a new store and on one with a history.
    std::int64_t opsNew = 0, opsOld = 0;
    {
        Expected e;
        zv::PowerCutVfs::arm(0);
        playWrites(dir, 0, e);
        opsNew = zv::PowerCutVfs::operations();
        zv::PowerCutVfs::arm(0);
        playWrites(dir, 1, e);
        opsOld = zv::PowerCutVfs::operations();
        fs::remove_all(dir);
    }
    ASSERT_GT(opsNew, 10);
    ASSERT_GT(opsOld, 10);

    int lost = 0, damaged = 0, cutsMade = 0;
    std::map<std::string, Value> held;  // what the store held after the run before
    for (int t = 0; t < cuts; ++t) {
        // Even runs start from no store at all; odd runs cut into the store the run before left.
        // The cut walks over every write and sync of the run.
        const bool fresh = t % 2 == 0;
        if (fresh) {
            fs::remove_all(dir);
            held.clear();
        }
        const std::int64_t ops = fresh ? opsNew : opsOld;
        const std::int64_t at = 1 + (t / 2) % ops;
        Expected e;
        e.values = held;
        zv::PowerCutVfs::arm(at);
        playWrites(dir, t, e);
        zv::Prefs::close();
        if (zv::PowerCutVfs::isCut()) ++cutsMade;
        zv::PowerCutVfs::powerOn();
        zv::PowerCutVfs::arm(0);
        const std::string problems = checkAfterCut(dir, e, held);
        if (problems.rfind("damaged", 0) == 0)
            ++damaged;
        else if (!problems.empty())
            ++lost;
        EXPECT_EQ(problems, "") << "run " << t << ", cut at operation " << at;
        if (!problems.empty()) break;
    }
    zv::PowerCutVfs::uninstall();
    fs::remove_all(dir);
    std::printf(
        "power cuts: %d runs, %d cut, %lld and %lld writes and syncs per run, %d with lost writes, "
        "%d damaged stores\n",
        cuts, cutsMade, static_cast<long long>(opsNew), static_cast<long long>(opsOld), lost, damaged);
    EXPECT_GT(cutsMade, cuts * 9 / 10);
}

}  // namespace
