// zorvane: audio sources on scene objects.
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/audio/audio_error.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"

namespace zv {

// Null clears the field without an error, while an empty string is refused. A missing file (a null
// result from loadNamed()) and an unreadable one (an AudioError) are reported with different
// messages.
void FieldCodec<AudioClipPtr>::read(const Json& j, AudioClipPtr& v, LoadContext& c) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string() || j.get<std::string>().empty())
        c.fail("expected a sound name or null, found " + excerpt(j));
    const std::string name = j.get<std::string>();
    try {
        v = AudioClip::loadNamed(name);
    } catch (const AudioError& e) {
        c.fail(e.what());
    }
    if (v) return;
    c.fail("no sound '" + name + "' (looked for sounds/" + name + ".ogg and .wav in " +
           Assets::root().string() + ")");
}

AudioSource::~AudioSource() = default;

void AudioSource::setClip(AudioClipPtr clip) {
    voice_.setClip(std::move(clip));
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    voice_.play();
}

void AudioSource::playDelayed(float seconds) {
    if (!isActiveAndEnabled()) return;
    voice_.playDelayed(seconds);
    // update() compares this with the current frame and passes no time when they match. A 0.5
    // second delay asked for in frame 100 therefore starts counting in frame 101.
    delayRequestFrame_ = Time::frameCount();
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    // A slot that has finished is reused first, then the list grows up to kMaxOneShots, and only
    // then is a sounding one cut off.
    auto slot =
        std::find_if(oneShots_.begin(), oneShots_.end(), [](OneShot& s) { return !s.voice.isPlaying(); });
    if (slot == oneShots_.end() && oneShots_.size() < kMaxOneShots) {
        oneShots_.emplace_back();
        // emplace_back() may move the elements and invalidate iterators, so the slot is looked up
        // again.
        slot = oneShots_.end() - 1;
    } else if (slot == oneShots_.end()) {
        slot = oneShots_.begin();  // every slot sounds: the oldest gives way
    }
    // With slots A, B, C and B chosen, the rotation gives A, C, B: the others keep their order and
    // begin() remains the earliest started.
    std::rotate(slot, slot + 1, oneShots_.end());  // slots stay in start order, the newest last
    OneShot& shot = oneShots_.back();
    // The scale is kept apart from the product so that setVolume() can work it out again: a scale
    // of 0.5 gives 0.25 at source volume 0.5 and 0.4 once the source is set to 0.8.
    shot.volumeScale = std::max(0.0f, volumeScale);
    shot.voice.setClip(clip);
    shot.voice.setVolume(getVolume() * shot.volumeScale);
    shot.voice.setPitch(getPitch());
    shot.voice.setMuted(isMuted());
    shot.voice.setGroup(voice_.getGroup());
    shot.voice.play();
}

void AudioSource::stop() {
    voice_.stop();
    for (OneShot& s : oneShots_) s.voice.stop();
}

bool AudioSource::isPlaying() {
    return voice_.isPlaying();
}

float AudioSource::getTime() {
    return voice_.getTime();
}

void AudioSource::setVolume(float volume) {
    voice_.setVolume(volume);
    // The volume is read back from the voice instead of using the argument, so one-shots follow
    // the value the voice accepted. setPitch() does the same.
    for (OneShot& s : oneShots_) s.voice.setVolume(getVolume() * s.volumeScale);
}

void AudioSource::setPitch(float pitch) {
    voice_.setPitch(pitch);
    for (OneShot& s : oneShots_) s.voice.setPitch(getPitch());
}

void AudioSource::setLoop(bool loop) {
    voice_.setLoop(loop);
}

void AudioSource::setMute(bool mute) {
    voice_.setMuted(mute);
    for (OneShot& s : oneShots_) s.voice.setMuted(mute);
}

void AudioSource::onEnable() {
    // An object removed on its creation (a duplicate singleton) must not be heard for its last frame.
    if (playOnAwake_ && !object().isDestroyPending()) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::update() {
    // Most of a level's sources are silent most of the time.
    if (voice_.idle() &&
        std::all_of(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return s.voice.idle(); }))
        return;
    // The frame that asked for a delayed start had already passed when it asked.
    const float dt = delayRequestFrame_ == Time::frameCount() ? 0.0f : Time::deltaTime();
    voice_.update(dt);
    // One-shots start through play() and never with a delay, so they get the full frame time even
    // when the main voice is given 0.
    for (OneShot& s : oneShots_) s.voice.update(Time::deltaTime());
}

void AudioSource::onDestroy() {
    stop();
    // Clearing destroys the one-shot voices now, while voice_ lives as long as the component.
    oneShots_.clear();
}

// Each field is read into a local and then handed to the setter, so values from a scene file pass
// through the same code as calls made by the game.
ZV_COMPONENT(AudioSource, f) {
    f.custom("clip", [](AudioSource& s, const Json& j, LoadContext& c) {
        AudioClipPtr clip;
        FieldCodec<AudioClipPtr>::read(j, clip, c);
        s.setClip(std::move(clip));
    });
    f.custom("volume", [](AudioSource& s, const Json& j, LoadContext& c) {
        float v = 1;
        FieldCodec<float>::read(j, v, c);
        if (v < 0) c.fail("a volume cannot be negative: " + excerpt(j));
        s.setVolume(v);
    });
    f.custom("pitch", [](AudioSource& s, const Json& j, LoadContext& c) {
        float v = 1;
        FieldCodec<float>::read(j, v, c);
        // Written as a negated comparison so that NaN is refused too; v <= 0 would let it through.
        if (!(v > 0)) c.fail("a pitch must be above 0: " + excerpt(j));
        s.setPitch(v);
    });
    f.custom("loop", [](AudioSource& s, const Json& j, LoadContext& c) {
        bool v = false;
        FieldCodec<bool>::read(j, v, c);
        s.setLoop(v);
    });
    f.custom("mute", [](AudioSource& s, const Json& j, LoadContext& c) {
        bool v = false;
        FieldCodec<bool>::read(j, v, c);
        s.setMute(v);
    });
    f.custom("group", [](AudioSource& s, const Json& j, LoadContext& c) {
        std::string v;
        FieldCodec<std::string>::read(j, v, c);
        // The name is checked first because the choice below turns everything except "music" into
        // the effects group.
        if (v != "music" && v != "effects") c.fail("a sound group is \"music\" or \"effects\": " + j.dump());
        s.setGroup(v == "music" ? SoundGroup::Music : SoundGroup::Effects);
    });
    f.custom("playOnAwake", [](AudioSource& s, const Json& j, LoadContext& c) {
        bool v = false;
        FieldCodec<bool>::read(j, v, c);
        // This only stores the flag; the sound is started by onEnable(), which reads it.
        s.setPlayOnAwake(v);
    });
}

}  // namespace zv
