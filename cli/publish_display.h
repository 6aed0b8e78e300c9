#pragma once

// How a publish's progress is shown on standard error: one line per
// destination.
//
// On a terminal the lines are redrawn in place, at least four times a second:
//   YouTube Short   [#########-----------]  45%  0:12 elapsed  Uploading to YouTube.
//   TikTok          [--------------------]   0%  0:12 elapsed  Starting TikTok upload.
// Otherwise (a pipe, a log file, a scheduled job) a plain line each time a
// destination's message or whole percentage changes:
//   YouTube Short: 45% Uploading to YouTube.
// Each destination's last event stays: on a terminal the lines stay drawn,
// elsewhere it is the last line written for the destination.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "domain/publishing/publish_progress.h"

namespace orvella::cli {

class Console;

class PublishDisplay : public QObject {
public:
    PublishDisplay(const Console& console, std::vector<PublishTarget> targets,
                   QObject* parent = nullptr);
    ~PublishDisplay() override;

    void show(const PublishProgress& event);
    // Draws the last state and leaves the cursor under it.
    void finish();

    // The plain line of one event.
    static std::string plainLine(const PublishProgress& event);

private:
    struct Row {
        std::string message;
        std::optional<double> progress;
        bool final = false;
        std::string lastPlain;
    };

    void draw();

    const Console& console_;
    bool terminal_;
    std::vector<PublishTarget> targets_;
    std::map<PublishTarget, Row> rows_;
    QElapsedTimer elapsed_;
    QTimer ticker_;
    bool drawn_ = false;
    bool finished_ = false;
};

}  // namespace orvella::cli
