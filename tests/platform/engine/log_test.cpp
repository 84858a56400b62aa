/*
 * Writes through zv::Log and reads the resulting files back to check what reaches the disk. Each
 * test works in a temporary folder whose name carries the process id, so test processes running
 * side by side keep apart. The open log file outlives a single test, so TearDown closes it before
 * removing the folder.
 */
#include "platform/engine/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFileTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("zv_log_" + std::to_string(::getpid()));
    // Only removes leftovers and creates nothing, so openFile() has to make the missing folders
    // itself, here even the nested "state".
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override {
        zv::Log::closeFile();
        fs::remove_all(dir);
    }
};

TEST_F(LogFileTest, LinesReachTheFileWithTheirMarks) {
    ASSERT_TRUE(zv::Log::openFile(dir / "state"));
    zv::Log::info("Nature Stars0");
    zv::Log::warning("no sound device");
    const std::string text = slurp(dir / "state" / "zorvane.log");
    EXPECT_NE(text.find("Nature Stars0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("warning: no sound device\n"), std::string::npos) << text;
}

TEST_F(LogFileTest, StaysSmallKeepingOneOlderGeneration) {
    ASSERT_TRUE(zv::Log::openFile(dir, 1000));
    // About 5300 bytes in all, over five times the limit, so the early lines must be gone at the
    // end.
    for (int i = 0; i < 200; ++i) zv::Log::info("line " + std::to_string(i) + " of a long session");
    EXPECT_LE(fs::file_size(dir / "zorvane.log"), 1100u);
    EXPECT_LE(fs::file_size(dir / "zorvane.log.1"), 1100u);
    EXPECT_NE(slurp(dir / "zorvane.log").find("line 199 of"), std::string::npos);
    EXPECT_EQ(slurp(dir / "zorvane.log").find("line 0 of"), std::string::npos);
    zv::Log::closeFile();

    // A new run on a file left over the limit starts a fresh one.
    std::ofstream(dir / "zorvane.log", std::ios::app) << std::string(2000, '#') << "\n";
    ASSERT_TRUE(zv::Log::openFile(dir, 1000));
    zv::Log::info("next run");
    EXPECT_EQ(slurp(dir / "zorvane.log").find('#'), std::string::npos);
}

TEST_F(LogFileTest, AnUnwritableFolderLeavesStandardErrorOnly) {
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    // A regular file stands where a parent folder is needed, so the folder cannot be created.
    EXPECT_FALSE(zv::Log::openFile(dir / "blocker" / "zorvane"));
    EXPECT_FALSE(zv::Log::openFile({}));
    zv::Log::info("still fine");  // must not crash
}

}  // namespace
