/*
 * Publishes one file to several destinations in a single run and turns their endings into links
 * and an exit status. The command line, the file and the metadata are checked first and the token
 * store after them, so a bad option is reported before any service is built. One job per
 * destination, all with the same path and metadata, then goes to the run. Its events feed both the
 * display and a map of final events, and that map decides the result once the run has finished.
 */
#include "cli/publish_command.h"

#include <algorithm>
#include <set>

#include <QFileInfo>

#include "application/publishing/publish_export.h"
#include "cli/cli_publishing.h"
#include "cli/publish_display.h"

namespace orvella::cli {
namespace {

struct Destination {
    std::string_view name;
    PublishTarget target;
};

// Input is turned to lower case before the lookup, so a new entry must be written in lower case.
// The error texts below list the names separately and need the same change.
constexpr std::array<Destination, 3> kDestinations{{
    {"youtube", PublishTarget::youtubeShort},
    {"tiktok", PublishTarget::tiktok},
    {"instagram", PublishTarget::instagramReel},
}};

// The destinations --to names, in the studio's order, or the complaint.
Result<std::vector<PublishTarget>> destinationsOf(const QString& list) {
    // The set drops repeats and orders by enum value, not as typed: "tiktok,youtube,tiktok" gives
    // two targets, which matters because each one becomes its own job.
    std::set<PublishTarget> chosen;
    // Empty pieces are skipped, so "youtube,,tiktok" is accepted, but a piece made of spaces
    // survives the split and fails as an unknown destination.
    for (const QString& piece : list.split(',', Qt::SkipEmptyParts)) {
        const std::string name = piece.trimmed().toLower().toStdString();
        const auto found = std::find_if(kDestinations.begin(), kDestinations.end(),
                                        [&](const Destination& d) { return d.name == name; });
        if (found == kDestinations.end()) {
            return Result<std::vector<PublishTarget>>::failure(
                "unknown destination '" + piece.trimmed().toStdString() +
                "' for '--to' (youtube, tiktok or instagram)");
        }
        chosen.insert(found->target);
    }
    if (chosen.empty()) {
        return Result<std::vector<PublishTarget>>::failure(
            "'--to' needs at least one destination (youtube, tiktok or instagram)");
    }
    return std::vector<PublishTarget>(chosen.begin(), chosen.end());
}

Result<PublishPrivacy> privacyOf(const ParsedCommand& command) {
    const auto text = command.value("--privacy");
    if (!text) {
        // Without the option the video is published as private, so wider visibility has to be
        // asked for.
        return PublishPrivacy::private_;
    }
    if (const auto privacy =
            enumFromName<PublishPrivacy>(text->trimmed().toLower().toStdString())) {
        return *privacy;
    }
    return Result<PublishPrivacy>::failure("invalid value '" + text->toStdString() +
                                           "' for '--privacy' (public, unlisted, private or "
                                           "draft)");
}

// A store that cannot be read would otherwise read as a network failure.
std::optional<std::string> storeProblem(CliContext& context, const PublishingServices& services,
                                        const std::vector<PublishTarget>& targets) {
    for (PublishTarget target : targets) {
        // Targets without an authenticator are skipped, so their part of the store is not read.
        if (!services.authenticators.contains(target)) {
            continue;
        }
        const auto read = context.await(services.tokenStore->read(target));
        // Two failures are kept apart: an inner error is returned as the problem, while an empty
        // outer result means the wait was interrupted. That case falls through without a message,
        // and runPublish picks it up with wasInterrupted().
        if (read && !*read) {
            return read->message();
        }
    }
    return std::nullopt;
}

}  // namespace

const CommandSpec kPublishCommand{
    .name = "publish",
    .operands = "FILE",
    .minOperands = 1,
    .maxOperands = 1,
    .brief = "publish a rendered video to YouTube, TikTok and Instagram",
    .summary =
        "Publish FILE to every destination --to names at once, as the studio's publish\n"
        "panel does: with the accounts connected in the studio (or here), a sign-in in\n"
        "the browser for one that is not connected (its address is printed too), and\n"
        "Instagram as a hand-off (the file is shown; post it from the Instagram app).\n"
        "A YouTube upload that is interrupted (network, Ctrl+C, a restart) continues\n"
        "where it stopped the next time the same unchanged file is published with the\n"
        "same details. Progress goes to standard error, one line per destination; the\n"
        "link of each published video to standard output.",
    .options =
        {
            {"--to", "", "LIST", "destinations, comma separated: youtube, tiktok, instagram"},
            {"--title", "", "TEXT", "title / caption (required, at most 100 characters)"},
            {"--description", "", "TEXT", "description"},
            {"--hashtags", "", "LIST", "hashtags, separated by spaces or commas"},
            {"--privacy", "", "NAME", "public, unlisted, private (default) or draft"},
            {"--made-for-kids", "", "", "declare the video made for kids (YouTube)"},
        },
    .details =
        "Exit status: 0 every destination completed, 1 one or more did not, 2 a bad\n"
        "command line, 130 interrupted (Ctrl+C or SIGTERM; an unfinished YouTube upload\n"
        "continues next time).\n"
        "\n"
        "Publishing every night, from a scheduled job (connect the accounts once first,\n"
        "in the studio or with an interactive run; the job reuses and renews them):\n"
        "  30 2 * * *  orvella-cli publish /videos/nightly.mp4 --to youtube,tiktok \\\n"
        "                --title \"Tonight's short\" --hashtags \"shorts daily\" \\\n"
        "                --privacy public >>\"$HOME/publish.log\" 2>&1\n"
        "On Linux the job needs the session's keyring: run it while you are logged in,\n"
        "with DBUS_SESSION_BUS_ADDRESS set (for example unix:path=/run/user/1000/bus).\n",
};

int runPublish(CliContext& context, const ParsedCommand& command) {
    const auto targets = destinationsOf(command.value("--to").value_or(""));
    // A missing option also parses as an empty list and fails, so has() is tested to give it its
    // own message.
    if (!command.has("--to") || !targets) {
        return reportUsageError(context.console, kPublishCommand,
                                command.has("--to") ? targets.message() : "missing '--to'");
    }
    const auto privacy = privacyOf(command);
    if (!privacy) {
        return reportUsageError(context.console, kPublishCommand, privacy.message());
    }
    const QFileInfo file(command.operands.front());
    // Made absolute here, so the path does not depend on the working directory once the jobs carry
    // it.
    const std::string path = file.absoluteFilePath().toStdString();
    if (!file.isFile()) {
        context.console.errLine("Rendered file was not found: " + path);
        return exit_status::kFailure;
    }
    const PublishMetadata metadata{
        .title = command.value("--title").value_or("").toStdString(),
        .description = command.value("--description").value_or("").toStdString(),
        .hashtags =
            PublishMetadata::parseHashtags(command.value("--hashtags").value_or("").toStdString()),
        .privacy = *privacy,
        .selfDeclaredMadeForKids = command.has("--made-for-kids")};
    if (const auto problem = metadata.validate()) {
        context.console.errLine(*problem);
        return exit_status::kFailure;
    }

    // Declared before the run, so it is destroyed after it: locals go in reverse order, and the
    // run is built from these services and this clock.
    CliPublishing publishing(context.console, context.engine.environment);
    const PublishingServices services = publishing.build();
    if (const auto problem = storeProblem(context, services, *targets)) {
        context.console.errLine(*problem);
        return exit_status::kFailure;
    }
    // An interrupt during the store check yields no problem text, so it is caught here before the
    // jobs are handed over.
    if (context.interrupts.wasInterrupted()) {
        return exit_status::kInterrupted;
    }
    std::vector<PublishJob> jobs;
    for (PublishTarget target : *targets) {
        jobs.push_back({.videoPath = path, .target = target, .metadata = metadata});
    }
    const PublishExport publish(services, publishing.clock());
    const std::unique_ptr<PublishRun> run = publish.call(std::move(jobs));

    PublishDisplay display(context.console, *targets);
    std::map<PublishTarget, PublishProgress> endings;
    // The display is the context object, so the connection ends with it. The lambda fills endings
    // by reference and keeps just final events: a destination that does not send one has no entry.
    QObject::connect(run.get(), &PublishRun::progressed, &display,
                     [&](const PublishProgress& event) {
                         display.show(event);
                         if (event.isFinal()) {
                             endings[event.target] = event;
                         }
                     });
    context.runUntilFinished(*run, [&run] { run->cancel(); });
    // Must come before any further output, so that the text starts under the progress lines
    // instead of inside them.
    display.finish();
    if (run->isCancelled()) {
        context.console.errLine("Publish canceled.");
        return exit_status::kInterrupted;
    }
    bool allCompleted = true;
    for (PublishTarget target : *targets) {
        const auto ending = endings.find(target);
        // A missing ending counts as a failure, the same as any status but completed. A completed
        // destination without a link still succeeds; it just prints nothing.
        if (ending == endings.end() || ending->second.status != PublishJobStatus::completed) {
            allCompleted = false;
        } else if (ending->second.url) {
            context.console.outLine(*ending->second.url);
        }
    }
    return allCompleted ? exit_status::kSuccess : exit_status::kFailure;
}

}  // namespace orvella::cli
