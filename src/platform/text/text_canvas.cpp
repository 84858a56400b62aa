/*
 * Paints a finished text layout into an RGBA bitmap on the CPU, with no graphics device. Each
 * piece is reduced to the bounding box of its quad, clipped to the canvas and filled by picking
 * the nearest source pixel. Pieces are blended in layout order, so a later one covers an earlier
 * one where they overlap.
 */
#include "platform/text/text_canvas.hpp"

#include <algorithm>
#include <cmath>

namespace zv {

TextBitmap DrawTextLayout(const TextLayout& layout, int width, int height) {
    TextBitmap canvas;
    canvas.width = std::max(0, width);
    canvas.height = std::max(0, height);
    canvas.pixels.assign(static_cast<std::size_t>(canvas.width * canvas.height) * 4, 0);
    for (const TextPiece& piece : layout.pieces) {
        const TextBitmap* src = piece.bitmap.get();
        // A layout may hold pieces without pixels; sampling one would clamp to an upper bound of
        // -1.
        if (src == nullptr || src->width == 0 || src->height == 0) continue;
        float x0 = piece.quad[0].x, x1 = x0, y0 = piece.quad[0].y, y1 = y0;
        for (const TextVertex& v : piece.quad) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        if (x1 <= x0 || y1 <= y0) continue;
        // The box is rounded outward, so edge pixels that it only partly covers are painted too,
        // at full strength.
        const int left = std::max(0, static_cast<int>(std::floor(x0)));
        const int top = std::max(0, static_cast<int>(std::floor(y0)));
        const int right = std::min(canvas.width, static_cast<int>(std::ceil(x1)));
        const int bottom = std::min(canvas.height, static_cast<int>(std::ceil(y1)));
        for (int y = top; y < bottom; ++y) {
            // Sampling at the pixel centre can leave the source at a rounded-out edge, hence the
            // clamp. With y0 = 10.5, y1 = 12.5 and two source rows, canvas row 12 gives 2 and is
            // held to row 1.
            const int sy = std::clamp(static_cast<int>((static_cast<float>(y) + 0.5f - y0) / (y1 - y0) *
                                                       static_cast<float>(src->height)),
                                      0, src->height - 1);
            for (int x = left; x < right; ++x) {
                const int sx = std::clamp(static_cast<int>((static_cast<float>(x) + 0.5f - x0) / (x1 - x0) *
                                                           static_cast<float>(src->width)),
                                          0, src->width - 1);
                const std::uint8_t* s = &src->pixels[static_cast<std::size_t>(sy * src->width + sx) * 4];
                std::uint8_t* d = &canvas.pixels[static_cast<std::size_t>(y * canvas.width + x) * 4];
                const float sa =
                    static_cast<float>(s[3]) / 255.0f * static_cast<float>(piece.color.a) / 255.0f;
                if (sa <= 0) continue;
                const float da = static_cast<float>(d[3]) / 255.0f;
                // The result alpha is also the divisor that keeps colours unpremultiplied; it
                // cannot be zero because sa is above zero here.
                const float oa = sa + da * (1 - sa);
                const std::uint8_t tint[3] = {piece.color.r, piece.color.g, piece.color.b};
                for (int k = 0; k < 3; ++k) {
                    const float sc = static_cast<float>(s[k]) * static_cast<float>(tint[k]) / 255.0f;
                    const float dc = static_cast<float>(d[k]);
                    d[k] = static_cast<std::uint8_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
                }
                d[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
            }
        }
    }
    return canvas;
}

}  // namespace zv
