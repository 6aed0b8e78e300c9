#pragma once

// Helpers of the editor panel tests: a decoder that turns every still frame
// and thumbnail into a coloured test card chosen by the clip's id, so
// pictures of the canvas show something recognisable, and saving pictures
// of widgets when ORVELLA_SCREENSHOT_DIR names a folder.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include "application/async/ready_future.h"
#include "presentation/shared/frame_decoder.h"
#include "support/themed_test_environment.h"

namespace orvella::test {

// "/cache/<id>_fwd_..." → the colour named by the clip id's first part
// ("red-1" is red); anything else is grey.
class TestCardDecoder final : public FrameDecoder {
public:
    QFuture<QImage> decode(const QByteArray&) override { return readyFuture(QImage()); }
    QFuture<QImage> decodeFile(const QString& path) override {
        files.push_back(path);
        const QString name = path.section(u'/', -1).section(u'_', 0, 0).section(u'-', 0, 0);
        const QColor colour = QColor::isValidColorName(name) ? QColor(name) : QColor(Qt::gray);
        return readyFuture(card(colour));
    }

    // 16:9, the colour with a light band and a dark corner square, so
    // placement, cropping and blur show.
    static QImage card(const QColor& colour) {
        QImage image(320, 180, QImage::Format_RGB32);
        image.fill(colour);
        QPainter painter(&image);
        QLinearGradient shade(0, 0, 320, 0);
        shade.setColorAt(0, colour.lighter(150));
        shade.setColorAt(1, colour.darker(150));
        painter.fillRect(QRect(0, 70, 320, 40), shade);
        painter.fillRect(QRect(10, 10, 40, 40), Qt::black);
        return image;
    }

    QStringList files;
};

// Saves `widget` as NAME.png when ORVELLA_SCREENSHOT_DIR names a folder.
inline void savePicture(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        render(&widget).save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

}  // namespace orvella::test
