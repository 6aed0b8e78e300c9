/*
 * Checks which part of a picture the preview crops to fill an area, and that a placeholder stays
 * painted until the still-frame cache and then the decoder have answered.
 */
#include "presentation/shared/live_frame_preview.h"

#include <QImage>

#include <gtest/gtest.h>

#include "preview_fakes.h"
#include "support/themed_test_environment.h"

namespace orvella {
namespace {

TEST(LiveFramePreviewTest, CoverKeepsTheMiddleOfThePicture) {
    struct Case {
        QSizeF image;
        QSizeF area;
        QRectF source;
    };
    // Only the side that overhangs the area is cut, equally at both ends. A square area drops
    // (1920 - 1080) / 2 = 420 left and right; 160 by 90 keeps 1080 * 90 / 160 = 607.5 rows and
    // drops 656.25 above and below.
    for (const Case& c : {
             Case{{1920, 1080}, {100, 100}, {420, 0, 1080, 1080}},
             Case{{1080, 1920}, {160, 90}, {0, 656.25, 1080, 607.5}},
             Case{{1920, 1080}, {320, 180}, {0, 0, 1920, 1080}},
         }) {
        EXPECT_EQ(LiveFramePreview::coverSource(c.image, c.area), c.source);
    }
}

QColor middle(QWidget& widget) {
    const QImage shot = test::render(&widget);
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

TEST(LiveFramePreviewTest, ShowsThePlaceholderUntilAStillFrameArrives) {
    test::FakePreviewServices fakes;
    fakes.stillFrames.holdBack = true;
    LivePreviewInputs inputs;
    inputs.clip.id = "c1";
    inputs.clip.path = "/media/a.mp4";
    LiveFramePreview preview(fakes.services, inputs);
    QImage thumbnail(16, 9, QImage::Format_RGB32);
    thumbnail.fill(Qt::red);
    preview.setPlaceholder({.image = thumbnail});
    preview.resize(160, 90);
    preview.show();
    EXPECT_EQ(middle(preview), QColor(Qt::red));

    fakes.stillFrames.finishAll();  // the fake decoder's pictures are black
    test::deliverResults();
    EXPECT_EQ(preview.state().stillFramePath(), "/cache/c1_fwd_0_1.jpg");
    EXPECT_EQ(middle(preview), QColor(Qt::black));
}

}  // namespace
}  // namespace orvella
