/*
 * Checks the fonts and icons bundled as resources: that they load, answer to their names, and come
 * out in the requested face, colour and size. The icon tests each build an IconProvider of their
 * own and judge it by the pixels or cache keys it returns.
 */
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include "presentation/shared/brand_wordmark.h"
#include "theme/icon_provider.h"
#include "theme/studio_fonts.h"

namespace orvella {
namespace {

TEST(StudioAssetsTest, BundledFontsAnswerToTheirFamilyNames) {
    // Loading comes first, as the families are known to the database just after it.
    ASSERT_TRUE(StudioFonts::load().ok());
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains("Archivo"));
    EXPECT_TRUE(families.contains("Bricolage Grotesque"));
    // The wordmark's request resolves to the bundled face, not a fallback.
    const QFontInfo wordmark(BrandWordmark::wordmarkFont(20));
    EXPECT_EQ(wordmark.family(), "Bricolage Grotesque");
    EXPECT_EQ(wordmark.weight(), QFont::ExtraBold);
}

TEST(StudioAssetsTest, EveryBundledIconRenders) {
    IconProvider icons;
    const QStringList files = QDir(":/icons").entryList({"*.svg"}, QDir::Files);
    // With an empty list the loop would pass without checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (QString file : files) {
        // Takes off ".svg", as icons are asked for by bare name.
        file.chop(4);
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(icons.contains(file));
        EXPECT_FALSE(icons.pixmap(file, Qt::black, {24, 24}).isNull());
    }
}

TEST(StudioAssetsTest, IconsAreTintedKeepingTheirShape) {
    IconProvider icons;
    const QColor accent(0x38, 0x63, 0x45);
    const QImage image = icons.pixmap("check", accent, {48, 48}, 2.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    // 48 logical pixels at a ratio of 2.0 make 96 real ones.
    ASSERT_EQ(image.size(), QSize(96, 96));
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Edge pixels are partly transparent and their colour is rounded, so just opaque ones
            // are compared.
            if (pixel.alpha() == 255) {
                ++covered;
                EXPECT_EQ(pixel.rgb(), accent.rgb());
            }
        }
    }
    EXPECT_GT(covered, 200);
    EXPECT_LT(covered, 96 * 96 / 2);  // a tick, not a filled square

    const QImage disabled = icons.icon("check", accent)
                                .pixmap(QSize(48, 48), QIcon::Disabled)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    int maxAlpha = 0;
    for (int y = 0; y < disabled.height(); ++y) {
        for (int x = 0; x < disabled.width(); ++x) {
            maxAlpha = std::max(maxAlpha, disabled.pixelColor(x, y).alpha());
        }
    }
    // 0.38 × 255 = 96.9, so a strongest alpha from 95 to 98 passes.
    EXPECT_NEAR(maxAlpha, 0.38 * 255, 2);
}

TEST(StudioAssetsTest, IconsAreCachedPerNameAndColour) {
    IconProvider icons;
    // Equal keys mean that both calls returned the same shared icon data.
    EXPECT_EQ(icons.icon("add", Qt::red).cacheKey(), icons.icon("add", Qt::red).cacheKey());
    EXPECT_NE(icons.icon("add", Qt::red).cacheKey(), icons.icon("add", Qt::blue).cacheKey());
}

TEST(StudioAssetsTest, UnknownOrEscapingIconNamesGiveNullIcons) {
    IconProvider icons;
    // Names with a path in them are refused like unknown ones, by the lookup and by both getters.
    for (const char* name : {"no_such_icon", "", "../fonts/OFL-Archivo", "icons/add"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(icons.contains(name));
        EXPECT_TRUE(icons.icon(name, Qt::black).isNull());
        EXPECT_TRUE(icons.pixmap(name, Qt::black, {24, 24}).isNull());
    }
}

}  // namespace
}  // namespace orvella
