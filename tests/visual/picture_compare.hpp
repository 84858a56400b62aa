#pragma once
// Comparing a rendered picture with its golden: a pixel differs when one of its colour channels is
// off by more than `kPixelThreshold` levels (anti-aliased edges and rounding stay below it); two
// pictures match when at most `kShareLimit` of their pixels differ. A moved button or a missing layer
// changes far more; a cut-off line of text about as much as the limit allows for a whole picture.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/render/png_file.hpp"

namespace visual {

constexpr int kPixelThreshold = 48;
constexpr double kShareLimit = 0.002;

/// Half the width and height, each pixel the average of a 2 x 2 block (an odd last row or column
/// is dropped).
inline zv::RgbaImage halfSize(const zv::RgbaImage& in) {
    zv::RgbaImage out;
    out.width = in.width / 2;
    out.height = in.height / 2;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int dx, int dy) {
                    return in.pixels[(static_cast<size_t>(2 * y + dy) * static_cast<size_t>(in.width) +
                                      static_cast<size_t>(2 * x + dx)) *
                                         4 +
                                     static_cast<size_t>(c)];
                };
                out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                            static_cast<size_t>(x)) *
                               4 +
                           static_cast<size_t>(c)] =
                    static_cast<std::uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
            }
    return out;
}

/// How two pictures differ.
struct Difference {
    bool sameSize = false;
    long differing = 0, total = 0;
    zv::RgbaImage picture;  ///< the golden dimmed, differing pixels in red

    double share() const { return total ? static_cast<double>(differing) / static_cast<double>(total) : 1.0; }
    bool matches() const { return sameSize && share() <= kShareLimit; }
    std::string describe() const {
        std::ostringstream s;
        if (!sameSize)
            s << "the sizes differ";
        else
            s << differing << " of " << total << " pixels (" << share() * 100 << " %, limit "
              << kShareLimit * 100 << " %) differ by more than " << kPixelThreshold << " levels";
        return s.str();
    }
};

inline Difference compare(const zv::RgbaImage& rendered, const zv::RgbaImage& golden) {
    Difference d;
    d.sameSize = rendered.width == golden.width && rendered.height == golden.height;
    if (!d.sameSize) return d;
    d.total = static_cast<long>(golden.width) * golden.height;
    d.picture = golden;
    for (size_t i = 0; i < golden.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(static_cast<int>(rendered.pixels[i + c]) -
                                             static_cast<int>(golden.pixels[i + c])));
        std::uint8_t* p = &d.picture.pixels[i];
        if (worst > kPixelThreshold) {
            ++d.differing;
            p[0] = 255;
            p[1] = p[2] = 0;
        } else {
            for (size_t c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] / 3);
        }
        p[3] = 255;
    }
    return d;
}

}  // namespace visual
