#pragma once
// The recorded winning pull of a level (assets/solutions.json), written as a scripted player's
// "pull DX,DY" argument. Include as "support/recorded_pull.hpp".

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace zorvane::testing {

/// "DX,DY" of the level's one-shot solution, or empty when it has none on record.
inline std::string recordedPull(int level) {
    std::ifstream in(std::filesystem::path(ZORVANE_SOURCE_DIR) / "assets/solutions.json");
    for (const auto& entry : nlohmann::json::parse(in))
        if (entry["level"] == level && entry["won"] && entry["shots"].size() == 1)
            return std::to_string(entry["shots"][0][0].get<float>()) + "," +
                   std::to_string(entry["shots"][0][1].get<float>());
    return {};
}

}  // namespace zorvane::testing
