// Every input that ever crashed a fuzz target (fuzz/crashes/<target>/) and every seed of its corpus
// (fuzz/corpus/<target>/), replayed through the same harness the target uses. These run in every
// test run, with the ordinary compiler: a fault the fuzzer once found stays fixed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/input_script_harness.hpp"
#include "fuzz/scene_loader_harness.hpp"
#include "fuzz/store_values_harness.hpp"

namespace {

namespace fs = std::filesystem;

// Lists the input files of a fuzz target, reads each one whole and hands its bytes to that
// target's harness. Each test first checks a minimum number of files, because a loop over an empty
// list would pass without testing anything. The scene test keeps one engine for all its inputs,
// and the store test keeps one in-memory store open around its loop.
std::vector<fs::path> inputsOf(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* kind : {"crashes", "corpus"}) {
        std::error_code ec;
        // With the error code, a folder that can't be opened gives an empty range instead of
        // throwing, so a target without a crashes folder still replays its corpus.
        for (auto& e : fs::directory_iterator(fs::path(ZORVANE_SOURCE_DIR) / "fuzz" / kind / target, ec))
            if (e.is_regular_file()) files.push_back(e.path());
    }
    return files;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pointer borrows the string's buffer, so callers keep the string in a local until the harness
// returns.
const std::uint8_t* data(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

TEST(FuzzReplay, SceneLoaderInputsGiveErrorsAndLeaveNothingBehind) {
    const fs::path dir = fs::temp_directory_path() / ("zv_fuzz_replay_" + std::to_string(::getpid()));
    zv_fuzz::setUpSceneLoader(dir);
    {
        // The inner block destroys the engine before the folder is removed.
        zv::Engine engine;
        const auto inputs = inputsOf("scene_loader");
        // Both folders count together: one crash and four seeds are enough.
        EXPECT_GE(inputs.size(), 5u);
        for (const fs::path& f : inputs) {
            const std::string bytes = bytesOf(f);
            zv_fuzz::checkSceneInput(data(bytes), bytes.size());
            EXPECT_TRUE(engine.roots().empty()) << f;
        }
    }
    fs::remove_all(dir);
}

TEST(FuzzReplay, StoreValuesReadBackExactly) {
    zv::Prefs::openInMemory();
    const auto inputs = inputsOf("store_values");
    EXPECT_GE(inputs.size(), 1u);
    for (const fs::path& f : inputs) {
        const std::string bytes = bytesOf(f);
        EXPECT_TRUE(zv_fuzz::storeValueRoundTrips(data(bytes), bytes.size())) << f;
    }
    zv::Prefs::close();
}

TEST(FuzzReplay, InputScriptsParseOrAreRefusedWithTheirLine) {
    const auto inputs = inputsOf("input_script");
    EXPECT_GE(inputs.size(), 1u);
    for (const fs::path& f : inputs) {
        const std::string bytes = bytesOf(f);
        EXPECT_TRUE(zv_fuzz::inputScriptParsesOrRefuses(data(bytes), bytes.size())) << f;
    }
}

}  // namespace
