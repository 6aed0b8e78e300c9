/*
 * Blurs pixels in place, approximating a Gaussian with three box blurs per axis. The sigma of each
 * axis becomes three box widths, and each pass works on the previous pass's output. A pass keeps
 * running channel sums, so its cost per pixel does not grow with the radius. Alpha is averaged
 * like the colours.
 */
#include "domain/preview/pixel_blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvella {
namespace {

// An axis with a smaller sigma, zero included, is left as it is.
constexpr double kSmallestSigma = 1.0 / 3;

// Channel sums of up to 2^23 pixels of 255 fit in 32 bits; a box is far less.
struct Sums {
    std::uint32_t a = 0, r = 0, g = 0, b = 0;

    void add(std::uint32_t p, std::uint32_t times = 1) {
        a += (p >> 24) * times;
        r += ((p >> 16) & 0xFF) * times;
        g += ((p >> 8) & 0xFF) * times;
        b += (p & 0xFF) * times;
    }
    // Only a pixel added earlier may be removed; otherwise the unsigned sums would wrap.
    void remove(std::uint32_t p) {
        a -= p >> 24;
        r -= (p >> 16) & 0xFF;
        g -= (p >> 8) & 0xFF;
        b -= p & 0xFF;
    }
    // The average, as a pixel: sums × reciprocal in 16.16 fixed point.
    std::uint32_t average(std::uint32_t reciprocal) const {
        // Adding 0x8000, half of 65536, rounds to nearest. Three pixels of 10, 10 and 20 sum to
        // 40, and 40 × 21845 gives 13.
        const auto mean = [&](std::uint32_t sum) {
            // The rounded-up reciprocal of a wide box can reach 256: kept in its byte.
            return std::min<std::uint32_t>(
                static_cast<std::uint32_t>(
                    (static_cast<std::uint64_t>(sum) * reciprocal + 0x8000) >> 16),
                255);
        };
        return (mean(a) << 24) | (mean(r) << 16) | (mean(g) << 8) | mean(b);
    }
};

// Replaces a division per channel by one multiplication; a width of 3 gives 21845.
std::uint32_t reciprocalOf(int width) {
    return static_cast<std::uint32_t>((1u << 16) / static_cast<double>(width) + 0.5);
}

}  // namespace

std::array<int, 3> PixelBlur::boxWidths(double sigma) {
    constexpr int n = 3;
    // A box of width w has variance (w² - 1) / 12, and variances add up over passes, so this is
    // the width at which three equal boxes would match sigma exactly.
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = static_cast<int>(std::floor(ideal));
    // Widths must be odd so that a box has a centre pixel and (width - 1) / 2 is a whole radius.
    if (lower % 2 == 0) {
        --lower;
    }
    lower = std::max(lower, 1);
    const int upper = lower + 2;
    // How many boxes take the lower width so that the total variance comes closest to sigma². For
    // sigma 2, the ideal width 4.12 gives lower 3 and upper 5; the count 1.5 rounds to 2, so the
    // widths are 3, 3, 5.
    const double idealCount =
        (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int count = static_cast<int>(std::lround(idealCount));
    std::array<int, 3> widths{};
    for (int i = 0; i < n; ++i) {
        widths[static_cast<std::size_t>(i)] = i < count ? lower : upper;
    }
    return widths;
}

void PixelBlur::gaussian(const PixelView& view, double sigmaX, double sigmaY) {
    if (view.empty()) {
        return;
    }
    if (sigmaX >= kSmallestSigma) {
        for (const int width : boxWidths(sigmaX)) {
            horizontalBox(view, (width - 1) / 2);
        }
    }
    if (sigmaY >= kSmallestSigma) {
        for (const int width : boxWidths(sigmaY)) {
            verticalBox(view, (width - 1) / 2);
        }
    }
}

void PixelBlur::horizontalBox(const PixelView& view, int radius) {
    if (radius <= 0) {
        return;
    }
    const int w = view.width;
    const std::uint32_t reciprocal = reciprocalOf(2 * radius + 1);
    std::vector<std::uint32_t> source(static_cast<std::size_t>(w));
    for (int y = 0; y < view.height; ++y) {
        std::uint32_t* row = view.row(y);
        // The row is overwritten from the left while its old values are still needed to leave the
        // sums, hence the copy.
        std::copy(row, row + w, source.begin());
        const auto at = [&](int x) {
            // Positions beyond an end repeat the edge pixel, so borders do not darken and the
            // divisor stays the same.
            return source[static_cast<std::size_t>(std::clamp(x, 0, w - 1))];
        };
        Sums sums;
        for (int x = -radius; x <= radius; ++x) {
            sums.add(at(x));
        }
        for (int x = 0; x < w; ++x) {
            // The sums cover x - radius to x + radius here and move one pixel right afterwards.
            // With radius 1, values 10, 20, 60 start at 40, then 40 + 60 - 10 = 90 gives 30 for
            // the middle.
            row[x] = sums.average(reciprocal);
            sums.add(at(x + radius + 1));
            sums.remove(at(x - radius));
        }
    }
}

void PixelBlur::verticalBox(const PixelView& view, int radius) {
    if (radius <= 0) {
        return;
    }
    const int w = view.width;
    const int h = view.height;
    const std::uint32_t reciprocal = reciprocalOf(2 * radius + 1);
    // Every column at once, row by row, so memory is read in order.
    std::vector<std::uint32_t> source(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // The copy is packed to w pixels a row, so rowAt() steps by w whatever the view's row
        // spacing.
        std::copy(view.row(y), view.row(y) + w,
                  source.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    const auto rowAt = [&](int y) {
        return source.data() + static_cast<std::ptrdiff_t>(std::clamp(y, 0, h - 1)) * w;
    };
    // One running sum per column, first filled with the window around row 0, where the rows above
    // repeat the top one.
    std::vector<Sums> sums(static_cast<std::size_t>(w));
    for (int y = -radius; y <= radius; ++y) {
        const std::uint32_t* row = rowAt(y);
        for (int x = 0; x < w; ++x) {
            sums[static_cast<std::size_t>(x)].add(row[x]);
        }
    }
    for (int y = 0; y < h; ++y) {
        std::uint32_t* out = view.row(y);
        // Both rows come from the untouched copy, so rows already written do not feed back into
        // the blur.
        const std::uint32_t* entering = rowAt(y + radius + 1);
        const std::uint32_t* leaving = rowAt(y - radius);
        for (int x = 0; x < w; ++x) {
            Sums& s = sums[static_cast<std::size_t>(x)];
            out[x] = s.average(reciprocal);
            s.add(entering[x]);
            s.remove(leaving[x]);
        }
    }
}

}  // namespace orvella
