#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "support/themed_test_environment.h"
#include "theme/app_theme.h"
#include "theme/style_roles.h"
#include "theme/style_sheet_builder.h"
#include "theme/theme_builders.h"

namespace orvella {
namespace {

QStringList* capturedWarnings = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && capturedWarnings != nullptr) {
        capturedWarnings->append(message);
    }
}

TEST(StyleSheetTest, ColoursAreWrittenAsHexOrRgbaWithByteAlpha) {
    EXPECT_EQ(StyleSheetBuilder::color(QColor(0x38, 0x63, 0x45)), "#386345");
    EXPECT_EQ(StyleSheetBuilder::color(QColor(0x38, 0x63, 0x45, 0x22)), "rgba(56, 99, 69, 34)");
}

// Qt reports a sheet it cannot parse only as a warning, the first time a
// widget is polished with it; a broken rule would silently drop the styling.
TEST(StyleSheetTest, BothThemesSheetsParse) {
    for (const AppTheme& theme : {buildEditorTheme(), buildStudioTheme(Brightness::light),
                                  buildStudioTheme(Brightness::dark)}) {
        QStringList warnings;
        capturedWarnings = &warnings;
        const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
        QWidget page;
        page.setStyleSheet(theme.styleSheet());
        auto* layout = new QHBoxLayout(&page);
        layout->addWidget(new QPushButton("Button"));
        layout->addWidget(new QLineEdit());
        layout->addWidget(new QComboBox());
        layout->addWidget(new QCheckBox("Check"));
        page.show();
        test::render(&page);
        qInstallMessageHandler(previous);
        capturedWarnings = nullptr;
        EXPECT_TRUE(warnings.filter("style sheet", Qt::CaseInsensitive).isEmpty())
            << warnings.join('\n').toStdString();
    }
}

// The sheet states minimum heights of the content box; padding and border
// come on top. The rendered buttons must come out at the themes' sizes.
TEST(StyleSheetTest, ButtonVariantsRenderAtTheirMinimumHeightsAndColours) {
    const AppTheme theme = buildEditorTheme();
    struct Case {
        ButtonVariant variant;
        const ButtonStyle& style;
        QColor fill;  // at the button's left edge, inside the border
    };
    const QColor canvas = theme.pageBackground;
    for (const Case& c :
         {Case{ButtonVariant::filled, theme.components.filledButton, theme.studio.accent},
          Case{ButtonVariant::outlined, theme.components.outlinedButton, canvas},
          Case{ButtonVariant::text, theme.components.textButton, canvas}}) {
        QWidget page;
        page.setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(&page);
        auto* button = new QPushButton("Create project", &page);
        setButtonVariant(button, c.variant);
        layout->addWidget(button, 0, Qt::AlignTop);
        layout->addStretch(1);
        page.resize(400, 120);
        page.show();
        const QImage image = test::render(&page);
        SCOPED_TRACE(button->property("variant").toString().toStdString());
        EXPECT_EQ(button->height(), c.style.minHeight);
        EXPECT_EQ(image.pixelColor(button->x() + 3, button->y() + button->height() / 2), c.fill);
    }
}

TEST(StyleSheetTest, ButtonVariantCarriesWeightAndLetterSpacing) {
    QPushButton button("Enter Orvella");
    setButtonVariant(&button, ButtonVariant::filled);
    EXPECT_EQ(button.font().weight(), QFont::Bold);
    EXPECT_NEAR(button.font().letterSpacing(), 0.2, 1.0 / 64);  // QFont keeps 64ths
    EXPECT_EQ(button.font().letterSpacingType(), QFont::AbsoluteSpacing);
}

}  // namespace
}  // namespace orvella
