#pragma once
// Where the 16:9 game view sits in a window's output.

namespace zv {

/// A rectangle of output pixels (origin top-left of the output).
struct ViewRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ViewRect&) const = default;
};

/// The largest rectangle of aspect `aspectW`:`aspectH` centred in an output of `outputW` x `outputH`
/// pixels; the rest are black bars (left/right for wide outputs, top/bottom for tall ones).
ViewRect fitLetterbox(int outputW, int outputH, int aspectW = 16, int aspectH = 9);

}  // namespace zv
