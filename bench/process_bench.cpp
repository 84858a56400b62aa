// Whole-process figures of the real binary, started as a player or a tool starts it:
//   MenuStartProcess   `zorvane screenshot --scene MainMenu --at 0`: process start to the main menu's
//                      first frame with the splash's wait skipped, then the PNG written and the exit
//   MenuPngEncoding    writing that same picture as PNG, in this process
//   HeadlessAttempt    peak resident memory of `zorvane play-level N` with its recorded shots, every
//                      shipped level; the largest is reported
// After the table: start to first frame = MenuStartProcess - MenuPngEncoding (goal: < 150 ms), and the
// largest peak of one attempt (goal: < 60 MB). The window's memory needs a display: bench/window_memory.
// The machine is shared: quote medians, or count instructions with valgrind for small changes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/png_file.hpp"
#include "ratio_reporter.hpp"

extern char** environ;

namespace {

constexpr double kStartGoalMs = 150.0;
constexpr double kAttemptGoalMb = 60.0;

const std::filesystem::path kScratch = std::filesystem::temp_directory_path() / "zv_process_bench";

struct Run {
    double seconds = 0;
    double peakMb = 0;
    bool ok = false;
};

// Runs the game binary with `args` (output thrown away) and returns its wall time and peak memory.
Run runGame(const std::vector<std::string>& args) {
    std::vector<std::string> all = {std::string(ZORVANE_BINARY_DIR) + "/zorvane"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

const std::filesystem::path kMenuPng = kScratch / "menu.png";

void BM_MenuStartProcess(benchmark::State& state) {
    std::filesystem::create_directories(kScratch / "data");
    for (auto _ : state) {
        const Run run = runGame({"--data-dir", (kScratch / "data").string(), "screenshot", "--scene",
                                 "MainMenu", "--at", "0", "--out", kMenuPng.string()});
        if (!run.ok) state.SkipWithError("the screenshot command failed");
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(BM_MenuStartProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

void BM_MenuPngEncoding(benchmark::State& state) {
    zv::RgbaImage picture;
    if (!zv::readPng(kMenuPng, picture)) {
        state.SkipWithError("no menu picture (MenuStartProcess writes it)");
        return;
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        zv::writePng(kScratch / "again.png", picture);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_MenuPngEncoding)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

int g_largestLevel = 0;
double g_largestPeakMb = 0;

void BM_HeadlessAttempt(benchmark::State& state) {
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/assets/solutions.json");
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    if (!all.is_array()) {
        state.SkipWithError("no assets/solutions.json");
        return;
    }
    for (auto _ : state) {
        for (const nlohmann::json& level : all) {
            std::vector<std::string> args = {"play-level", std::to_string(level.value("level", 0)), "--json"};
            for (const nlohmann::json& shot : level.value("shots", nlohmann::json::array()))
                args.insert(args.end(), {"--shot", std::to_string(shot[0].get<double>()) + "," +
                                                       std::to_string(shot[1].get<double>())});
            const Run run = runGame(args);
            if (!run.ok) state.SkipWithError(("play-level " + args[1] + " failed").c_str());
            if (run.peakMb > g_largestPeakMb) {
                g_largestPeakMb = run.peakMb;
                g_largestLevel = level.value("level", 0);
            }
        }
    }
    state.counters["largest_peak_MB"] = g_largestPeakMb;
    state.counters["level"] = g_largestLevel;
}
BENCHMARK(BM_HeadlessAttempt)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double process = reporter.time("BM_MenuStartProcess/iterations:1/repeats:7/manual_time");
    const double encoding = reporter.time("BM_MenuPngEncoding/iterations:1/repeats:7/manual_time");
    if (process > 0 && encoding > 0)
        std::printf(
            "start to the main menu's first frame: %.0f ms (process %.0f ms less PNG %.0f ms; goal: < %.0f "
            "ms)\n",
            process - encoding, process, encoding, kStartGoalMs);
    if (g_largestLevel != 0)
        std::printf("peak memory of one headless attempt: %.1f MB, level %d (goal: < %.0f MB)\n",
                    g_largestPeakMb, g_largestLevel, kAttemptGoalMb);
    std::filesystem::remove_all(kScratch);
    benchmark::Shutdown();
    return 0;
}
