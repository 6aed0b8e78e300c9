/*
 * Builds the panel's widgets and wires them to a RenderedClipPlayerState, which holds the
 * position, the duration and whether it plays. Input goes one way, from the button, keys and
 * slider into the state's methods; the display comes back through changed(), which refreshes the
 * controls, and pictureChanged(), which only repaints the picture. The slider works in
 * milliseconds, the state in seconds. Because the slider is both input and display,
 * updatingSlider_ and the slider's pressed state keep the panel's own updates from being taken for
 * seeks.
 */
#include "presentation/shared/rendered_clip_player.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "domain/common/text.h"
#include "domain/preview/rendered_clip_display.h"
#include "presentation/shared/elided_label.h"
#include "theme/app_theme.h"
#include "theme/icon_provider.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

constexpr int kMaxPictureHeight = 480;
constexpr int kHeaderIconSize = 20;

QString timeText(double seconds) {
    return QString::fromStdString(RenderedClipDisplay::timeText(seconds));
}

int toMillis(double seconds) {
    // The cap keeps the product inside an int: 2.0e6 seconds make 2,000,000,000 ms, below the
    // limit of 2,147,483,647. Negative seconds become 0, and 12.3456 rounds to 12346.
    return static_cast<int>(std::lround(std::clamp(seconds, 0.0, 2.0e6) * 1000));
}

// A slider that jumps to where it is pressed and drags from there, so a
// click is a short scrub like any other: it seeks once, on release.
class SeekSlider final : public QSlider {
public:
    explicit SeekSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            QStyleOptionSlider option;
            initStyleOption(&option);
            const QRect handle =
                style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
            if (!handle.contains(event->position().toPoint())) {
                const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderGroove, this);
                // The handle's left edge can travel only this far; at least 1, in case the handle
                // is as wide as the groove.
                const int span = std::max(1, groove.width() - handle.width());
                // Half a handle is taken off so the handle ends up centred under the pointer. With
                // a groove of 200 at x 0 and a handle of 20, the span is 180, and a press at 100
                // gives offset 90, the middle of the range.
                const int offset =
                    static_cast<int>(event->position().x()) - groove.x() - handle.width() / 2;
                // Must come before setValue(): sliderPressed starts the scrub, and the
                // valueChanged that follows then finds the slider down and calls scrubTo() instead
                // of seek().
                setSliderDown(true);  // the jump is part of the scrub, not a seek of its own
                setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), offset, span,
                                                         option.upsideDown));
            }
        }
        QSlider::mousePressEvent(event);  // the handle is under the pointer now
    }
};

}  // namespace

// The picture box: the file's shape, centred, at most 480 pixels high.
class RenderedClipPicture final : public QWidget {
public:
    explicit RenderedClipPicture(RenderedClipPlayerState& state, QWidget* parent)
        : QWidget(parent), state_(state) {
        setObjectName(QStringLiteral("renderedClipPicture"));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // At 16:9 a width of 640 gives 360; at 9:16 a width of 360 would give 640 and is cut to
        // 480.
        return std::min(kMaxPictureHeight,
                        static_cast<int>(std::lround(width / state_.aspectRatio())));
    }
    QSize sizeHint() const override { return {360, heightForWidth(360)}; }

    // The black box inside the widget.
    QRect box() const {
        const double aspect = state_.aspectRatio();
        // The height is settled first and the width follows from it, so the cap on the height
        // doesn't distort the shape. A widget of 800 by 480 at 9:16 gives h 480, w 270 and a left
        // edge at 265.
        const int h = std::min(height(), heightForWidth(width()));
        const int w = std::min(width(), static_cast<int>(std::lround(h * aspect)));
        return {(width() - w) / 2, (height() - h) / 2, w, h};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = box();
        painter.fillRect(area, Qt::black);
        painter.setClipRect(area);
        const QImage& image = state_.image();
        if (!image.isNull()) {
            // The image keeps its own proportions, so one whose shape differs from the box leaves
            // black bars instead of being stretched.
            QSizeF fitted = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
            const QRectF target(area.x() + (area.width() - fitted.width()) / 2,
                                area.y() + (area.height() - fitted.height()) / 2, fitted.width(),
                                fitted.height());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, image);
            return;
        }
        // A quarter of the shorter side, within 24 to 64: a box of 270 by 480 gives 67 and is cut
        // to 64, one of 160 by 90 gives 22 and is raised to 24.
        const int side = std::clamp(std::min(area.width(), area.height()) / 4, 24, 64);
        QColor color(Qt::white);
        color.setAlphaF(0.54f);
        const QPixmap icon = IconProvider::shared().pixmap(QStringLiteral("movie"), color,
                                                           QSize(side, side), devicePixelRatioF());
        painter.drawPixmap(area.x() + (area.width() - side) / 2,
                           area.y() + (area.height() - side) / 2, icon);
    }

private:
    RenderedClipPlayerState& state_;
};

RenderedClipPlayer::RenderedClipPlayer(const PreviewServices& services, const QString& path,
                                       QWidget* parent)
    : QFrame(parent),
      state_(services),
      headerIcon_(new QLabel(this)),
      title_(new ElidedLabel(QString(), this)),
      picture_(new RenderedClipPicture(state_, this)),
      playButton_(new QToolButton(this)),
      positionText_(new QLabel(this)),
      slider_(new SeekSlider(this)),
      durationText_(new QLabel(this)) {
    setObjectName(QStringLiteral("renderedClipPlayer"));
    setSurface(this, Surface::card);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(12);

    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    headerIcon_->setFixedSize(kHeaderIconSize, kHeaderIconSize);
    title_->setObjectName(QStringLiteral("renderedClipTitle"));
    setTextStyle(title_, TextStyle::titleSmall);
    header->addWidget(headerIcon_);
    header->addWidget(title_, 1);
    column->addLayout(header);

    column->addWidget(picture_);

    auto* controls = new QHBoxLayout();
    controls->setSpacing(8);
    playButton_->setObjectName(QStringLiteral("renderedClipPlay"));
    setButtonVariant(playButton_, ButtonVariant::icon);
    positionText_->setObjectName(QStringLiteral("renderedClipPosition"));
    durationText_->setObjectName(QStringLiteral("renderedClipDuration"));
    for (QLabel* label : {positionText_, durationText_}) {
        setTextStyle(label, TextStyle::labelMedium);
        setTextTone(label, TextTone::muted);
        // Reserves room for a time of this length, so the slider doesn't change width as the
        // digits do.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00:00")));
        label->setAlignment(Qt::AlignCenter);
    }
    slider_->setObjectName(QStringLiteral("renderedClipSlider"));
    slider_->setToolTip(QStringLiteral("Playback position"));
    slider_->setAccessibleName(QStringLiteral("Playback position"));
    // Milliseconds: the keys move by the same step as the panel's.
    slider_->setSingleStep(static_cast<int>(kStepSeconds * 1000));
    slider_->setPageStep(static_cast<int>(2 * kStepSeconds * 1000));
    controls->addWidget(playButton_);
    controls->addWidget(positionText_);
    controls->addWidget(slider_, 1);
    controls->addWidget(durationText_);
    column->addLayout(controls);
    column->addStretch(1);  // a taller panel keeps the picture at its shape

    connect(playButton_, &QToolButton::clicked, &state_, &RenderedClipPlayerState::togglePlayback);
    // A click on the picture puts the focus in the panel, so the keys work.
    setFocusPolicy(Qt::ClickFocus);
    // Each shortcut answers only while the focus is on the panel or inside it, so the keys stay
    // free for the rest of the window.
    const auto addKey = [this](Qt::Key key, auto action) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addKey(Qt::Key_Space, [this] {
        if (state_.canPlay()) {
            state_.togglePlayback();
        }
    });
    addKey(Qt::Key_Left, [this] { step(-kStepSeconds); });
    addKey(Qt::Key_Right, [this] { step(kStepSeconds); });
    connect(slider_, &QSlider::sliderPressed, &state_, &RenderedClipPlayerState::beginScrub);
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // refreshControls() is moving the slider to follow the state; passing that on would turn
        // the update into a seek, which stops and restarts the stream.
        if (updatingSlider_) {
            return;
        }
        if (slider_->isSliderDown()) {
            state_.scrubTo(value / 1000.0);
        } else {
            state_.seek(value / 1000.0);  // keys and wheel: a change without a drag
        }
    });
    // One seek for the entire drag, to the value at release: 12500 becomes 12.5 seconds.
    connect(slider_, &QSlider::sliderReleased, this,
            [this] { state_.endScrub(slider_->value() / 1000.0); });
    // Connected before setPath() below, since loading already emits changed().
    connect(&state_, &RenderedClipPlayerState::changed, this, [this] {
        refreshControls();
        picture_->updateGeometry();  // the shape may be known now
        picture_->update();
    });
    // Stream images arrive many times a second, so they repaint only the picture; its shape comes
    // from the metadata, not from an image.
    connect(&state_, &RenderedClipPlayerState::pictureChanged, picture_,
            qOverload<>(&QWidget::update));

    // Needed once here: refreshControls() redraws the icons only when playing flips, and
    // showingPlaying_ starts out false.
    refreshIcons();
    setPath(path);
    refreshControls();
}

void RenderedClipPlayer::setPath(const QString& path) {
    state_.setPath(path);
    refreshHeader();
}

void RenderedClipPlayer::step(double seconds) {
    if (state_.canPlay()) {
        // Stops at both ends: 5 seconds back from 3 gives 0, and 5 on from 58 in a 60-second clip
        // gives 60.
        state_.seek(std::clamp(state_.position() + seconds, 0.0, state_.duration()));
    }
}

void RenderedClipPlayer::refreshHeader() {
    title_->setFullText(
        QStringLiteral("Preview render — ") +
        QString::fromStdString(std::string(fileNameOf(state_.path().toStdString()))));
}

void RenderedClipPlayer::refreshControls() {
    const bool playable = state_.canPlay();
    const double duration = state_.duration();
    // changed() comes about every 100 ms during playback, so the icons are rendered again only
    // when the playing flag has flipped.
    if (state_.isPlaying() != showingPlaying_) {
        showingPlaying_ = state_.isPlaying();
        refreshIcons();
    }
    playButton_->setEnabled(playable);
    const QString playLabel = state_.isPlaying() ? QStringLiteral("Pause") : QStringLiteral("Play");
    playButton_->setToolTip(playLabel);
    playButton_->setAccessibleName(playLabel);
    const QString position = timeText(state_.position());
    const QString length = timeText(duration);
    positionText_->setText(position);
    positionText_->setAccessibleName(QStringLiteral("Position ") + position);
    durationText_->setText(length);
    durationText_->setAccessibleName(QStringLiteral("Duration ") + length);
    slider_->setAccessibleDescription(position + QStringLiteral(" of ") + length);
    slider_->setEnabled(playable);
    // During a drag the handle belongs to the user. Otherwise the guard goes up before setRange(),
    // because a smaller range can itself clamp the value and emit valueChanged.
    if (!slider_->isSliderDown()) {
        updatingSlider_ = true;
        slider_->setRange(0, playable ? toMillis(duration) : 1000);
        slider_->setValue(playable ? toMillis(std::clamp(state_.position(), 0.0, duration)) : 0);
        updatingSlider_ = false;
    }
}

void RenderedClipPlayer::refreshIcons() {
    setButtonIcon(playButton_, showingPlaying_ ? QStringLiteral("pause-fill")
                                               : QStringLiteral("play_arrow-fill"));
    // The pixmap is coloured when it is made, so a new theme needs a new one; changeEvent() calls
    // this method for that.
    const QColor accent = StudioTheme::of(this).accent;
    headerIcon_->setPixmap(IconProvider::shared().pixmap(QStringLiteral("preview"), accent,
                                                         QSize(kHeaderIconSize, kHeaderIconSize),
                                                         devicePixelRatioF()));
}

void RenderedClipPlayer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        refreshIcons();
    }
    QFrame::changeEvent(event);
}

}  // namespace orvella
