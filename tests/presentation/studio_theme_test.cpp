/*
 * Checks how the studio's colours are mixed and how a widget finds the theme it draws with. The
 * colour tests call lerp and blendOver directly and compare results within one 8-bit step where
 * rounding may enter. The lookup tests build small widget trees, install a dark theme on a parent
 * and expect its descendants to resolve to it, while widgets outside it keep the application's
 * theme. The last one reads a rendered pixel to show that the lookup reaches the painting.
 */
#include "theme/studio_theme.h"

#include <memory>

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "presentation/shared/studio_signature.h"
#include "support/themed_test_environment.h"
#include "theme/app_theme.h"
#include "theme/theme_builders.h"

namespace orvella {
namespace {

using Colors = std::array<QColor StudioTheme::*, 9>;
// Member pointers let one loop read the same colour from several themes. Keep the 9 equal to the
// list's length: a shorter list would leave null member pointers for the loop to dereference.
constexpr Colors kColors = {
    &StudioTheme::canvas, &StudioTheme::surface,    &StudioTheme::surfaceMuted,
    &StudioTheme::ink,    &StudioTheme::inkMuted,   &StudioTheme::line,
    &StudioTheme::accent, &StudioTheme::accentSoft, &StudioTheme::danger};

void expectNear(const QColor& actual, const QColor& expected, const char* what) {
    EXPECT_NEAR(actual.redF(), expected.redF(), 1.0 / 255) << what;
    EXPECT_NEAR(actual.greenF(), expected.greenF(), 1.0 / 255) << what;
    EXPECT_NEAR(actual.blueF(), expected.blueF(), 1.0 / 255) << what;
    EXPECT_NEAR(actual.alphaF(), expected.alphaF(), 1.0 / 255) << what;
}

TEST(StudioThemeTest, LerpMovesEveryColourBetweenTheTwoThemes) {
    const StudioTheme light = StudioTheme::light();
    const StudioTheme dark = StudioTheme::dark();
    EXPECT_EQ(light.lerp(dark, 0.0), light);
    EXPECT_EQ(light.lerp(dark, 1.0), dark);
    // With no other theme, the start theme comes back unchanged even at a non-zero position.
    EXPECT_EQ(light.lerp(std::nullopt, 0.7), light);

    const StudioTheme half = light.lerp(dark, 0.5);
    for (const auto member : kColors) {
        const QColor& a = light.*member;
        const QColor& b = dark.*member;
        // The expected colour gets fromRgbF's default alpha of 1, so each midpoint must also be
        // opaque.
        expectNear(half.*member,
                   QColor::fromRgbF((a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2,
                                    (a.blueF() + b.blueF()) / 2),
                   "midpoint");
    }
    // Beyond the ends the channels are clamped to valid colours.
    const StudioTheme beyond = light.lerp(dark, 3.0);
    // Red, for example, reaches 247 + 3 × (20 − 247) = −434 and is clamped to 0.
    EXPECT_EQ(beyond.canvas, QColor(0, 0, 0));  // #F7F7F2 → #141715, three times over
}

TEST(StudioThemeTest, BlendOverComposesLikeAnOverlay) {
    const QColor accent(0x38, 0x63, 0x45);
    // Over an opaque base: the base moved 8 % towards the overlay.
    expectNear(blendOver(accent, Qt::white, 0.08), lerpColor(accent, Qt::white, 0.08), "opaque");
    // Over nothing: the overlay itself at the overlay's opacity.
    QColor expected = accent;
    expected.setAlphaF(0.08f);
    expectNear(blendOver(Qt::transparent, accent, 0.08), expected, "transparent");
}

TEST(StudioThemeTest, OfFindsTheNearestInstalledThemeElseTheApplications) {
    QWidget window;
    auto* darkArea = new QWidget(&window);
    auto* inside = new QWidget(darkArea);
    auto* outside = new QWidget(&window);
    const auto dark = std::make_shared<const AppTheme>(buildStudioTheme(Brightness::dark));
    installTheme(*darkArea, dark);

    // Comparing shared pointers demands the installed instance itself, not merely an equal theme.
    EXPECT_EQ(AppTheme::of(darkArea), dark);
    EXPECT_EQ(AppTheme::of(inside), dark);
    EXPECT_EQ(StudioTheme::of(inside), StudioTheme::dark());
    EXPECT_EQ(StudioTheme::of(outside), StudioTheme::light());
    EXPECT_EQ(*AppTheme::of(outside), buildEditorTheme());
    EXPECT_EQ(*AppTheme::of(nullptr), buildEditorTheme());
}

TEST(StudioThemeTest, SignatureRedrawsInTheThemeInstalledAboveIt) {
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* signature = new StudioSignature(&holder);
    signature->setFixedSize(260, 100);
    layout->addWidget(signature);
    holder.show();

    // The corner is outside the picture frame: the muted surface shows there.
    EXPECT_EQ(test::render(signature).pixelColor(1, 1), StudioTheme::light().surfaceMuted);
    // Installed on the parent after the first render, so the signature must pick up a change made
    // above it while already shown.
    installTheme(holder, std::make_shared<const AppTheme>(buildStudioTheme(Brightness::dark)));
    EXPECT_EQ(test::render(signature).pixelColor(1, 1), StudioTheme::dark().surfaceMuted);
}

}  // namespace
}  // namespace orvella
