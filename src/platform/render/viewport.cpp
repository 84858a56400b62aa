#include "platform/render/viewport.hpp"

namespace zv {

ViewRect fitLetterbox(int outputW, int outputH, int aspectW, int aspectH) {
    if (outputW <= 0 || outputH <= 0 || aspectW <= 0 || aspectH <= 0) return {};
    // Integer maths so that the bars are exact: wide outputs keep the full height.
    long long w = outputW, h = outputH;
    long long viewW = w, viewH = h;
    if (w * aspectH > h * aspectW) {
        viewW = (h * aspectW + aspectH / 2) / aspectH;
    } else {
        viewH = (w * aspectH + aspectW / 2) / aspectW;
    }
    return {static_cast<int>((w - viewW) / 2), static_cast<int>((h - viewH) / 2), static_cast<int>(viewW),
            static_cast<int>(viewH)};
}

}  // namespace zv
