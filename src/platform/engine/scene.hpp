#pragma once
// Scenes and templates from JSON files (assets/scenes/NAME.json, assets/prefabs/NAME.json).
//
// File format (version 1):
//   {"version": 1, "objects": [OBJECT, …]}                  a scene
//   {"version": 1, "object": OBJECT}                         a template
//   OBJECT = {"name": "Ball", "tag": "Bird", "active": true, "layer": "Default",
//             "position": [x, y(, z)], "rotation": degrees, "scale": [sx, sy(, sz)] | s,
//             "components": [{"type": "Bird", "enabled": true, FIELD: VALUE, …}, …],
//             "children": [OBJECT, …]}
//   or a template instance: {"template": "pause_panel", "name": …, "position": …, "active": …,
//             "overrides": {"child/path": {"active": false, "components": {"Text": {FIELD: VALUE}}}}}
// References are object paths from the file's root: a scene's top-level names first
// ("Canvas/gameOverPanel"); inside a template, paths start below its root object ("" is the root).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/registry.hpp"

namespace zv {

class Object;

/// A template that objects are created from.
class Prefab {
public:
    Prefab() = default;
    /// Loads assets/prefabs/NAME.json (cached); throws LoadError.
    static Prefab load(const std::string& name);
    /// Wraps an object description already in memory.
    static Prefab fromJson(std::string name, Json object);
    bool valid() const { return data_ != nullptr; }
    const std::string& name() const;
    const Json& json() const;  ///< the template's object description
    /// Creates the objects in the current scene; their lifecycle starts at once when active.
    Object& instantiate(Object* parent = nullptr) const;
    Object& instantiate(Vec3 position, float rotation, Object* parent = nullptr) const;

private:
    struct Data { std::string name; Json object; };
    std::shared_ptr<const Data> data_;
};

/// A template field: the template's name in the file.
template <>
struct FieldCodec<Prefab> {
    static void read(const Json& j, Prefab& v, LoadContext& c);
};

/// A scene load started with loadSceneAsync; the switch happens at the end of a frame.
struct AsyncLoad {
    std::string scene;
    float progress = 0;             ///< 0 … 1
    bool isDone = false;
    bool allowSceneActivation = true;  ///< while false, the load waits at progress 0.9
    bool failed = false;            ///< the scene could not be loaded; the current one stays
};

class SceneManager {
public:
    /// Switches to scene `name` at the end of this frame; a missing scene logs a line and is ignored.
    static void loadScene(const std::string& name);
    /// Starts loading scene `name`; it becomes active at the end of a later frame.
    static std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    /// The name of the active scene ("" before the first load).
    static const std::string& activeSceneName();
    /// True when assets/scenes/NAME.json exists.
    static bool sceneExists(const std::string& name);
    /// Every scene name shipped in assets/scenes.
    static std::vector<std::string> sceneNames();
    /// Loads a scene at once, outside the frame loop (start-up, tools, tests); throws LoadError.
    static void loadSceneNow(const std::string& name);
    /// Replaces the current scene by the objects of a scene description (tests); throws LoadError.
    static void loadSceneFromJson(const std::string& name, const Json& scene);
};

/// Checks a scene or template file without keeping it: every component type, field, value type and
/// reference must be valid. Returns the error messages (empty when the file is sound).
/// The file must be a regular file within JsonReader's size limit.
std::vector<std::string> checkSceneFile(const std::filesystem::path& file);
/// Checks scene or template text already in memory; `label` names it in errors and `name` is the
/// template's name when the text is a template.
std::vector<std::string> checkSceneText(std::string_view text, const std::string& label,
                                        const std::string& name);

}  // namespace zv
