#pragma once
// The recorded winning pull of a level (assets/solutions.json), written as a scripted player's
// "pull DX,DY" argument. Include as "support/recorded_pull.hpp".

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zorvane::testing {

/// "DX,DY" of every shot of the level's recorded win, in order; empty when it has none on record.
inline std::vector<std::string> recordedPulls(int level) {
    std::ifstream in(std::filesystem::path(ZORVANE_SOURCE_DIR) / "assets/solutions.json");
    std::vector<std::string> pulls;
    for (const auto& entry : nlohmann::json::parse(in))
        if (entry["level"] == level && entry["won"])
            for (const auto& shot : entry["shots"])
                pulls.push_back(std::to_string(shot[0].get<float>()) + "," +
                                std::to_string(shot[1].get<float>()));
    return pulls;
}

/// "DX,DY" of the level's one-shot solution, or empty when it has none on record.
inline std::string recordedPull(int level) {
    std::vector<std::string> pulls = recordedPulls(level);
    return pulls.size() == 1 ? pulls.front() : std::string();
}

}  // namespace zorvane::testing
