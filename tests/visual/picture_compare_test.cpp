// The tolerance of the visual check: noise along edges passes, a moved button does not.
#include "picture_compare.hpp"

#include <gtest/gtest.h>

namespace {

// A grey picture with a white 40 x 40 "button" at (x, y).
zv::RgbaImage withButton(int x, int y, int noise = 0) {
    zv::RgbaImage im;
    im.width = 400;
    im.height = 300;
    im.pixels.assign(400 * 300 * 4, 0);
    for (int py = 0; py < im.height; ++py)
        for (int px = 0; px < im.width; ++px) {
            const bool inside = px >= x && px < x + 40 && py >= y && py < y + 40;
            // The remainder cycles through 0, 1 and 2 along each row, so neighbours differ. A
            // noise of 20 spans 70 to 250 here; above 25 the 230 would no longer fit a byte.
            const int wobble = noise * (((px * 7 + py * 13) % 3) - 1);  // -noise, 0 or +noise
            const auto v = static_cast<std::uint8_t>((inside ? 230 : 90) + wobble);
            std::uint8_t* p = &im.pixels[(static_cast<size_t>(py) * 400 + static_cast<size_t>(px)) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return im;
}

TEST(PictureCompare, NoiseMatchesAndMovedOrMissingPartsDoNot) {
    const zv::RgbaImage golden = withButton(100, 100);
    EXPECT_TRUE(visual::compare(withButton(100, 100, 20), golden).matches()) << "rounding noise";
    const visual::Difference moved = visual::compare(withButton(112, 100), golden);
    EXPECT_FALSE(moved.matches()) << moved.describe();
    // Shifting by 12 uncovers a 12 x 40 strip on one side and covers one on the other: 960 of
    // 120000 pixels, 0.8 % against the limit of 0.2 %.
    EXPECT_EQ(moved.differing, 2 * 12 * 40);
    EXPECT_EQ(moved.picture.pixels[(100 * 400 + 100) * 4], 255) << "differing pixels show red";
    // At (-100, -100) the button lies wholly outside, which leaves plain grey.
    EXPECT_FALSE(visual::compare(withButton(-100, -100), golden).matches()) << "a missing button";
    EXPECT_FALSE(visual::compare(visual::halfSize(golden), golden).matches()) << "another size";
}

TEST(PictureCompare, HalfSizeAveragesBlocksOfFour) {
    // The odd x puts the button's edge inside a block: block 50 spans columns 100 (grey, 90) and
    // 101 (white, 230), and averages to 642 / 4 = 160 in whole numbers.
    const zv::RgbaImage half = visual::halfSize(withButton(101, 100));
    ASSERT_EQ(half.width, 200);
    ASSERT_EQ(half.height, 150);
    EXPECT_EQ(half.pixels[(50 * 200 + 50) * 4], (90 + 230 + 90 + 230 + 2) / 4)
        << "a block half inside the edge";
    EXPECT_EQ(half.pixels[(60 * 200 + 60) * 4], 230);
}

}  // namespace
