#pragma once
// The recorded solutions of the shipped levels (assets/solutions.json, written by
// tools/levelgen/record.py), in play order, for benches that replay them.

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math.hpp"

struct RecordedSolution {
    int level = 0;
    std::vector<zv::Vec2> shots;  // the pulls, in the order they are thrown
};

// Empty when the file is missing or is not a list.
inline std::vector<RecordedSolution> recordedSolutions() {
    std::vector<RecordedSolution> out;
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/assets/solutions.json");
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    if (!all.is_array()) return out;
    for (const auto& j : all) {
        RecordedSolution r{j.value("level", 0), {}};
        for (const auto& s : j.value("shots", nlohmann::json::array()))
            r.shots.push_back({s.at(0).get<float>(), s.at(1).get<float>()});
        out.push_back(r);
    }
    return out;
}
