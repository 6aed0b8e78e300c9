/*
 * Runs the two pixel filters of the preview on small pictures held in memory. The colour filter is
 * compared pixel by pixel with applyColorMatrix as the reference, with one level of tolerance. The
 * blur is checked by its properties: flat areas stay flat, a dot spreads evenly to both sides, and
 * the box widths add up to the spread of the wanted Gaussian. Both work in place through a
 * PixelView, so a test that needs the old pixels copies them first.
 */
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "domain/preview/color_matrix_filter.h"
#include "domain/preview/pixel_blur.h"

namespace orvella {
namespace {

std::uint32_t argb(int a, int r, int g, int b) {
    // Cast before the shift: an alpha of 128 or more shifted by 24 does not fit a signed int.
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}
int channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

struct Picture {
    Picture(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(w * h, fill) {}
    // Rows follow each other without padding, as at() assumes too, so the width is passed again as
    // the last value. The view points into this picture's pixels and must not outlive it.
    PixelView view() { return {pixels.data(), width, height, width}; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

TEST(ColorMatrixFilterTest, AgreesWithTheMatrixWithinOneLevel) {
    ColorGrade cinematic;
    cinematic.lutId = "cinematic";
    cinematic.temperature = 0.4;
    ColorGrade mono;
    mono.lutId = "mono";
    mono.lutIntensity = 0.6;
    ColorGrade harsh;
    harsh.contrast = 2.5;
    harsh.brightness = -0.3;
    harsh.saturation = 3;
    for (const ColorGrade& grade : {ColorGrade{}, cinematic, mono, harsh}) {
        const ColorMatrix matrix = previewColorMatrix(grade);
        const ColorMatrixFilter filter(matrix);
        // The default grade is the one in the list that must be recognised as changing nothing.
        EXPECT_EQ(filter.isIdentity(), grade == ColorGrade{});
        const int levels[] = {0, 37, 128, 200, 255};
        // Five levels for each of three channels give 5 * 5 * 5 = 125 pixels in one row.
        Picture picture(125, 1);
        int i = 0;
        for (const int r : levels) {
            for (const int g : levels) {
                for (const int b : levels) {
                    // Half-transparent on purpose: the expected colours are computed from the
                    // stored channels alone, so the filter must not scale them by alpha.
                    picture.pixels[static_cast<std::size_t>(i++)] = argb(0x80, r, g, b);
                }
            }
        }
        const std::vector<std::uint32_t> before = picture.pixels;
        filter.apply(picture.view());
        for (std::size_t k = 0; k < before.size(); ++k) {
            const auto expected = applyColorMatrix(matrix, channel(before[k], 16),
                                                   channel(before[k], 8), channel(before[k], 0));
            for (int c = 0; c < 3; ++c) {
                // Channels 0, 1 and 2 sit at shifts 16, 8 and 0.
                EXPECT_NEAR(channel(picture.pixels[k], 16 - 8 * c),
                            std::round(expected[static_cast<std::size_t>(c)]), 1)
                    << "pixel " << k << " channel " << c;
            }
            EXPECT_EQ(picture.pixels[k] >> 24, 0x80u);  // alpha stays
        }
    }
}

TEST(PixelBlurTest, FlatPicturesStayFlatAndImpulsesSpreadSymmetrically) {
    Picture flat(40, 30, argb(255, 255, 255, 255));
    // The blur reaches far over the edges of a 40 by 30 picture. Counting the outside as black
    // would darken the border and fail here.
    PixelBlur::gaussian(flat.view(), 18, 18);
    for (const std::uint32_t p : flat.pixels) {
        ASSERT_EQ(p, argb(255, 255, 255, 255));
    }

    // An odd width gives the dot a true middle: x = 20 has 20 pixels on both sides, and x mirrors
    // to 40 - x.
    Picture dot(41, 9);
    dot.at(20, 4) = argb(255, 255, 255, 255);
    PixelBlur::gaussian(dot.view(), 4, 0);  // sideways only
    int total = 0;
    for (int x = 0; x < 41; ++x) {
        total += channel(dot.at(x, 4), 16);
        EXPECT_EQ(channel(dot.at(x, 4), 16), channel(dot.at(40 - x, 4), 16)) << x;
        EXPECT_EQ(dot.at(x, 3), 0u);  // other rows untouched
    }
    EXPECT_NEAR(total, 255, 12);  // the light is spread, not lost
    EXPECT_GT(channel(dot.at(20, 4), 16), channel(dot.at(24, 4), 16));
    EXPECT_GT(channel(dot.at(24, 4), 16), 0);

    Picture small(5, 5);
    small.at(2, 2) = argb(255, 9, 9, 9);
    const std::vector<std::uint32_t> before = small.pixels;
    // A blur this small must leave the pixels exactly as they were.
    PixelBlur::gaussian(small.view(), 0.2, 0.2);
    EXPECT_EQ(small.pixels, before);
}

TEST(PixelBlurTest, ThreeBoxesHaveTheVarianceOfTheGaussian) {
    struct Case {
        double sigma;
        double tolerance;  // whole odd boxes cannot come closer for tiny blurs
    };
    for (const Case& c : {Case{1, 0.2}, Case{4, 0.05}, Case{18, 0.05}, Case{40, 0.05}}) {
        double variance = 0;
        for (const int width : PixelBlur::boxWidths(c.sigma)) {
            // An odd box has a middle pixel, so it does not shift the picture sideways.
            EXPECT_EQ(width % 2, 1) << c.sigma;
            // A box of width w has the variance (w * w - 1) / 12, and the variances of blurs run
            // one after another add up. For sigma 1, two boxes of 3 and one of 1 give 16 / 12, a
            // sigma of 1.15, hence the wide tolerance there.
            variance += (width * width - 1) / 12.0;
        }
        EXPECT_NEAR(std::sqrt(variance), c.sigma, c.sigma * c.tolerance) << c.sigma;
    }
}

}  // namespace
}  // namespace orvella
