#pragma once

// The Auto Render controls panel, top to bottom: the heading, the "Selected
// video" field and "Add Videos", the queue, the output field, "Canvas",
// "Trim", "Audio", "Look" (LookControls), the main button ("Render Short",
// or "Cancel Render" while rendering), the progress bar (while rendering or
// while there is a progress) and the status line, which assistive
// technologies hear whenever it changes. Everything but the main button and
// the two path fields is disabled while a batch renders.
//
// Video files dropped from the file manager join the queue as "Add Videos"
// would add them.

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvella {

class AutoRenderWorkflow;
class ControlSlider;
class LookControls;
class SegmentedButton;
class SourceQueueList;
class TextField;

class AutoRenderControls : public QFrame {
    Q_OBJECT

public:
    AutoRenderControls(AutoRenderWorkflow& state, QWidget* parent = nullptr);

    void refresh();

    // The tour's targets.
    QPushButton* addVideosButton() const { return addVideos_; }
    SegmentedButton* canvasChoice() const { return canvas_; }
    LookControls* look() const { return look_; }
    QPushButton* renderButton() const { return render_; }

    // The local video files among `urls`' paths, in order.
    static QStringList droppedVideos(const QList<QUrl>& urls);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* buildHeading();
    QWidget* sectionTitle(const QString& text);
    TextField* pathField(const QString& label, const QString& icon, const QString& name);
    QWidget* buildTrim();
    QWidget* buildAudio();
    void refreshStatus();

    AutoRenderWorkflow& state_;
    TextField* source_;
    QPushButton* addVideos_;
    SourceQueueList* queue_;
    TextField* output_;
    SegmentedButton* canvas_;
    TextField* trimStart_;
    TextField* trimEnd_;
    TextField* audio_;
    QPushButton* addAudio_;
    QPushButton* clearAudio_;
    ControlSlider* sourceVolume_;
    ControlSlider* overlayVolume_;
    LookControls* look_;
    QPushButton* render_;
    bool showsCancel_ = false;
    QProgressBar* progress_;
    QLabel* status_;
};

}  // namespace orvella
