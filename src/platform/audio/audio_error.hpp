// zorvane: the error the audio layer throws when a clip cannot be made.
#pragma once

#include <stdexcept>

namespace zv {

/// A sound file that cannot be read or decoded, or samples that do not form a clip. The message
/// names the file and the reason.
class AudioError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zv
