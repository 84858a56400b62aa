#pragma once
// The base of the panel animation component; it adds nothing of its own.

#include "platform/engine/component.hpp"

namespace zorvane {

class CommonUIActions : public zv::Component {};

}  // namespace zorvane
