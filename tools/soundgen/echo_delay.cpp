#include "echo_delay.hpp"

#include <algorithm>

namespace zorvane::soundgen {

EchoDelay::EchoDelay(std::size_t frames, float feedback)
    : left_(std::max<std::size_t>(frames, 1), 0.0f), right_(std::max<std::size_t>(frames, 1), 0.0f),
      feedback_(std::clamp(feedback, 0.0f, 0.9f)) {}

void EchoDelay::process(float left, float right, float& outLeft, float& outRight) {
  outLeft = left_[index_];
  outRight = right_[index_];
  // One-pole low-pass in the loop: every repeat is a little darker than the one before.
  toneLeft_ += 0.5f * (outLeft - toneLeft_);
  toneRight_ += 0.5f * (outRight - toneRight_);
  // Ping-pong: what comes out of one side goes back in on the other.
  left_[index_] = 0.5f * (left + right) + feedback_ * toneRight_;
  right_[index_] = feedback_ * toneLeft_;
  index_ = (index_ + 1) % left_.size();
}

}  // namespace zorvane::soundgen
