#include "core/broken_fragments.hpp"

#include "core/global.hpp"

namespace zorvane {

// The shatter component is not part of this build yet; nothing can be listed until it is.
void deleteBrokenFragments() {}

}  // namespace zorvane
