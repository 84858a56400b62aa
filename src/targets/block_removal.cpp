/*
 * Removes a block and then tries to put a dust puff with a knock in its place. The removal comes
 * first, so a failed template load costs the effect and a log line but not the removal.
 */
#include "targets/block_removal.hpp"

#include "audio/audio_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"

namespace zorvane {

namespace {
constexpr const char* kPuffTemplate = "dust_puff";
constexpr float kPuffLife = 1.5f;  // seconds: the puff has faded well before
}  // namespace

void removeBlockWhole(zv::Object& block) {
    // Copied out before the destroy call, because the puff is placed from it afterwards.
    const zv::Vec3 at = block.transform().position();
    zv::Object::destroy(&block);
    zv::Prefab puff;
    try {
        puff = zv::Prefab::load(kPuffTemplate);
    } catch (const std::exception& e) {
        zv::Log::warning(std::string("no dust puff for a removed block: ") + e.what());
        return;
    }
    zv::Object& cloud = puff.instantiate({at.x, at.y, 0.0f}, 0.0f);
    AudioManager::playIfSoundOn(cloud.getComponent<zv::AudioSource>());
    zv::Object::destroy(&cloud, kPuffLife);
}

}  // namespace zorvane
