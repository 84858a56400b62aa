#pragma once
// Steps of the scripted player (cli/input_script.hpp) that several end-to-end tests take.
// Include as "support/scripted_paths.hpp".

namespace zorvane::testing {

/// From the splash screen through the main menu and the forest's level selection into level 1,
/// its tutorial closed: the next step plays the level.
inline constexpr const char* kScriptToLevelOne =
    "wait-scene MainMenu\n"
    "0.5 tap Canvas/UIComponents/play\n"
    "0.5 tap Canvas/WorldPanel/forestCard\n"
    "wait-scene LEVEL_SELECT_new\n"
    "0.5 tap Canvas/nWorld/ScrollView/Content/Page0/level1\n"
    "wait-scene LEVEL1\n"
    "tap TutorialUI/Done\n";

}  // namespace zorvane::testing
