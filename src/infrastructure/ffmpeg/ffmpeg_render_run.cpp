/*
 * Carries one ffmpeg render from the tool check to its final report. begin() validates the tools
 * and goes on to beginRender(); render() then launches ffmpeg, whose signals drive readProgress(),
 * readErrors() and processEnded(). The expect... and makeOutputFolder() checks end the run
 * themselves when they fail. A cancelled run also ends through processEnded() if ffmpeg is
 * running, because its partial file can go only after the process has.
 */
#include "infrastructure/ffmpeg/ffmpeg_render_run.h"

#include <exception>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "domain/rendering/render_length.h"
#include "infrastructure/ffmpeg/ffmpeg_tool_validator.h"
#include "infrastructure/process/process_launcher.h"

namespace orvella {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

FfmpegRenderRun::FfmpegRenderRun(ProcessLauncher& launcher, FfmpegExecutables executables,
                                 Texts texts)
    : launcher_(launcher), executables_(executables), texts_(std::move(texts)) {}

FfmpegRenderRun::~FfmpegRenderRun() {
    if (process_ != nullptr && process_->state() != QProcess::NotRunning) {
        // The partial file goes once ffmpeg has let go of it.
        launcher_.stop(process_, [output = outputPath_] { deletePartialOutput(output); });
    }
}

void FfmpegRenderRun::begin() {
    guarded([this] { checkTools([this] { beginRender(); }); });
}

void FfmpegRenderRun::stopWork() {
    if (process_ != nullptr && process_->state() != QProcess::NotRunning) {
        process_->kill();  // processEnded deletes the partial file and ends the run
        return;
    }
    // No process means no finished signal to wait for, so the run ends from here.
    finishLater();
}

void FfmpegRenderRun::checkTools(std::function<void()> next) {
    // Kept in a member so that the validator outlives this call while its answer is pending.
    validator_ = std::make_unique<FfmpegToolValidator>(launcher_, executables_);
    await(validator_->validate(),
          [this, next = std::move(next)](const std::optional<QString>& message) {
              // A message means the tools were refused; an empty optional lets the run go on.
              if (message) {
                  fail(message->toStdString());
              } else {
                  next();
              }
          });
}

// On false the failure has already been reported and the run finished, so the caller only has to
// return.
bool FfmpegRenderRun::expectFile(const std::string& path, const std::string& messagePrefix) {
    if (QFileInfo(qtext(path)).isFile()) {
        return true;
    }
    fail(messagePrefix + path);
    return false;
}

bool FfmpegRenderRun::expectOutputApartFrom(const std::string& outputPath,
                                            const std::vector<std::string>& inputs) {
    // Canonical paths resolve links and "..", so "clips/../a.mp4" and "a.mp4" compare equal when
    // they name the same file. The answer is empty for a file that does not exist, and a missing
    // input therefore cannot match an existing output.
    const QString output = QFileInfo(qtext(outputPath)).canonicalFilePath();
    if (output.isEmpty()) {
        return true;  // not there yet, so it is none of the inputs
    }
    for (const std::string& input : inputs) {
        if (QFileInfo(qtext(input)).canonicalFilePath() == output) {
            fail("The output would overwrite an input file: " + outputPath);
            return false;
        }
    }
    return true;
}

bool FfmpegRenderRun::makeOutputFolder(const std::string& outputPath) {
    const QString path = qtext(outputPath);
    const QFileInfo file(path);
    const QString folder = file.path();
    // A bare file name has no folder part ("." is QFileInfo's answer for it).
    if (file.fileName() == path || QDir().mkpath(folder)) {
        return true;
    }
    fail("Could not create the output folder " + QDir::toNativeSeparators(folder).toStdString() +
         ".");
    return false;
}

void FfmpegRenderRun::render(const FfmpegArguments& arguments,
                             std::optional<std::int64_t> totalMicroseconds,
                             const std::string& outputPath) {
    // Set before the launch, because the progress and end handlers and the destructor read them
    // later.
    outputPath_ = qtext(outputPath);
    totalMicroseconds_ = totalMicroseconds;
    report(RenderProgress::running(texts_.starting, 0.0));
    if (isCancelled()) {  // by the listener of that event: nothing has started
        finish();
        return;
    }

    QStringList list;
    list.reserve(static_cast<qsizetype>(arguments.size()));
    for (const std::string& argument : arguments) {
        list << qtext(argument);
    }
    const QString program = executables_.ffmpeg();
    process_ = launcher_.start(program, list, this);
    // A program that is not there can fail inside start(), before anyone listens.
    if (process_->state() == QProcess::NotRunning) {
        processFailedToStart(program);
        return;
    }
    // ffmpeg reads commands from its input; it gets none.
    process_->closeWriteChannel();
    // Only a failed start is handled here, since QProcess sends no finished signal for it. After a
    // crash or a kill that signal does come, and processEnded() takes over; handling those errors
    // here too would end the run twice.
    connect(process_, &QProcess::errorOccurred, this,
            [this, program](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart) {
                    processFailedToStart(program);
                }
            });
    connect(process_, &QProcess::readyReadStandardOutput, this, &FfmpegRenderRun::readProgress);
    connect(process_, &QProcess::readyReadStandardError, this, &FfmpegRenderRun::readErrors);
    connect(process_, &QProcess::finished, this, &FfmpegRenderRun::processEnded);
}

void FfmpegRenderRun::fail(const std::string& message) {
    report(RenderProgress::failed(message));
    finish();
}

// Turns a standard exception thrown while `step` runs into a failed report, so the listener still
// gets an ending.
void FfmpegRenderRun::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        fail(error.what());
    }
}

void FfmpegRenderRun::readProgress() {
    const QByteArray chunk = process_->readAllStandardOutput();
    // One chunk can complete several lines, and each value gets its own report.
    for (const std::int64_t value : progress_.append({chunk.constData(), size_t(chunk.size())})) {
        const auto fraction = RenderLength::fraction(value, totalMicroseconds_);
        // When no fraction can be given, the texts decide whether a report without one is still
        // sent.
        if (fraction || texts_.reportsUnknownProgress) {
            report(RenderProgress::running(texts_.progressing, fraction));
        }
    }
}

void FfmpegRenderRun::readErrors() {
    const QByteArray chunk = process_->readAllStandardError();
    errors_.append({chunk.constData(), size_t(chunk.size())});
}

void FfmpegRenderRun::processEnded(int exitCode, QProcess::ExitStatus status) {
    // Output may still wait in the pipes when the process ends. It is read first, so that a
    // failure message has the last error lines.
    readProgress();
    readErrors();
    // Checked before the exit code: if ffmpeg succeeds just as the user cancels, the run still
    // counts as cancelled and its file is deleted.
    if (isCancelled()) {
        deletePartialOutput(outputPath_);
        finish();
        return;
    }
    // The exit code means something only after a normal exit, so both are required.
    if (status == QProcess::NormalExit && exitCode == 0) {
        report(RenderProgress::completed(texts_.completed, outputPath_.toStdString()));
        finish();
        return;
    }
    fail(errors_.text("FFmpeg exited without details."));
}

void FfmpegRenderRun::processFailedToStart(const QString& program) {
    // Keeps a run that has already ended from being reported and finished a second time.
    if (isFinished()) {
        return;
    }
    if (isCancelled()) {
        finish();
        return;
    }
    fail((program + QStringLiteral(" could not be started: ") + process_->errorString())
             .toStdString());
}

// Static, so it can still be called once the run has been destroyed.
void FfmpegRenderRun::deletePartialOutput(const QString& outputPath) {
    // Nothing to report either way: the run was cancelled.
    if (QFileInfo::exists(outputPath)) {
        QFile::remove(outputPath);
    }
}

}  // namespace orvella
