#pragma once
// What the scene loader's fuzz target feeds the loader, shared with the test that replays every
// input that ever crashed it (tests/fuzz/). One input is the text of a scene or template file,
// checked the way `zorvane check-scenes` checks a file. A few templates and a component with a field
// of every kind the files know give the fuzzer something to reach.

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"

namespace zv_fuzz {

enum class FuzzMood { Calm, Cross };

/// A field of every kind a scene file can hold.
class FuzzProbe : public zv::Component {
  public:
    int count = 0;
    unsigned char small = 0;
    float speed = 0;
    bool flag = false;
    FuzzMood mood = FuzzMood::Calm;
    std::string label;
    zv::Vec2 at;
    zv::Vec3 where;
    zv::Color tint;
    std::vector<float> weights;
    std::array<int, 2> pair{};
    zv::Handle<zv::Object> other;
    zv::Handle<FuzzProbe> peer;
    std::vector<zv::Handle<zv::Object>> items;
    zv::Prefab spawn;
};

ZV_COMPONENT(FuzzProbe, f) {
    f.field("count", &FuzzProbe::count);
    f.field("small", &FuzzProbe::small);
    f.field("speed", &FuzzProbe::speed);
    f.field("flag", &FuzzProbe::flag);
    f.field("mood", &FuzzProbe::mood);
    f.field("label", &FuzzProbe::label);
    f.field("at", &FuzzProbe::at);
    f.field("where", &FuzzProbe::where);
    f.field("tint", &FuzzProbe::tint);
    f.field("weights", &FuzzProbe::weights);
    f.field("pair", &FuzzProbe::pair);
    f.field("other", &FuzzProbe::other);
    f.field("peer", &FuzzProbe::peer);
    f.field("items", &FuzzProbe::items);
    f.field("spawn", &FuzzProbe::spawn);
}

/// Writes the templates the inputs may use into `dir`/prefabs and makes `dir` the asset folder.
inline void setUpSceneLoader(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "prefabs");
    const std::pair<const char*, const char*> templates[] = {
        {"box",
         R"({"version":1,"object":{"name":"box","children":[{"name":"lid","children":[{"name":"knob"}]}],
                  "components":[{"type":"FuzzProbe","other":"lid/knob","peer":""}]}})"},
        {"crate",
         R"({"version":1,"object":{"name":"crate","children":[{"template":"box","name":"inner"}]}})"},
        {"loop", R"({"version":1,"object":{"name":"loop","children":[{"template":"loop"}]}})"},
        {"broken",
         R"({"version":1,"object":{"name":"broken","components":[{"type":"FuzzProbe","other":"gone"}]}})"},
    };
    for (auto& [name, text] : templates) {
        // Written aside and moved into place: parallel fuzzing jobs share the folder.
        const std::filesystem::path file = dir / "prefabs" / (std::string(name) + ".json");
        const std::filesystem::path part = file.string() + "." + std::to_string(::getpid());
        std::ofstream(part) << text;
        std::filesystem::rename(part, file);
    }
    zv::Assets::setRoot(dir);
}

/// Checks one input; the loader must return (with or without errors) and leave nothing behind.
inline void checkSceneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zv::checkSceneText(text, "fuzz.json", "fuzz");
}

}  // namespace zv_fuzz
