// zorvane: the audio module's private link between AudioSystem and its clips and voices.
// Not for use outside src/platform/audio/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zv::audio_backend {

/// Returns the number of the current backend session; it changes on every open and shutdown, so a voice
/// or clip that remembers an older number knows its OpenAL objects are gone.
std::uint32_t getSession();
/// Returns true when an OpenAL context is current.
bool isMixing();
/// Creates an OpenAL source set up for 2-D play (relative, no attenuation); 0 on failure or when not mixing.
unsigned createSource();
/// Deletes a source created in the given session; does nothing when that session has ended.
void deleteSource(std::uint32_t session, unsigned source);
/// Creates a buffer of interleaved 16-bit samples (1 or 2 channels); 0 on failure or when not mixing.
unsigned createBuffer(const std::int16_t* samples, std::size_t frames, int channels, int sampleRate);
/// Replaces the samples of a buffer that no source holds; false on failure.
bool fillBuffer(unsigned buffer, const std::int16_t* samples, std::size_t frames, int channels,
                int sampleRate);
/// Deletes a buffer created in the given session; does nothing when that session has ended.
void deleteBuffer(std::uint32_t session, unsigned buffer);
/// Returns the loudest source gain the mixer accepts.
float getGainLimit();
/// Returns true when sources may be given a gain above 1 (AL_SOFT_gain_clamp_ex).
bool hasGainClampEx();

}  // namespace zv::audio_backend
