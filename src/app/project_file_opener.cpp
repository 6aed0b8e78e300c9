/*
 * Turns a file path into a library entry and its owner through a chain of futures: read the file,
 * load the library, then either match an entry or settle on a profile and save a new one. Each
 * open() takes a new generation number that its callbacks carry, and current() drops the answers
 * of a superseded request. Without a profile the request is parked in waiting_ until
 * profileEntered() resumes it. Outcomes leave as the signals opened, failed and waiting.
 */
#include "app/project_file_opener.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "application/async/when_finished.h"
#include "application/editing/project_store.h"
#include "application/library/local_date_time.h"

namespace orvella {
namespace {

// Brings a path to a form that can be compared as text: "/clips/../work//a.orvproj" becomes
// "/work/a.orvproj". Case is folded on Windows only. The cleaning does not touch the disk, so
// links are not followed; pointsAt() covers them with the resolved path.
QString comparable(const QString& path) {
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
#ifdef Q_OS_WIN
    return clean.toCaseFolded();
#else
    return clean;
#endif
}

// A file opened through a link matches an entry recorded under the link's path or under the
// target's. An empty resolved path is left out, as it would equal an empty recorded one.
bool pointsAt(const ProjectSummary& entry, const QString& path, const QString& resolved) {
    if (!entry.projectFilePath) {
        return false;
    }
    const QString recorded = comparable(QString::fromStdString(*entry.projectFilePath));
    return recorded == comparable(path) ||
           (!resolved.isEmpty() && recorded == comparable(resolved));
}

// The pointer refers into `profiles` and holds only while that vector lives unchanged; null when
// no profile has the id.
const UserProfile* profileWithId(const std::vector<UserProfile>& profiles, const std::string& id) {
    const auto found = std::find_if(profiles.begin(), profiles.end(),
                                    [&](const UserProfile& p) { return p.id == id; });
    return found == profiles.end() ? nullptr : &*found;
}

}  // namespace

ProjectFileOpener::ProjectFileOpener(ScreenServices services, ReadProject read,
                                     ChooseProfile choose, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      read_(std::move(read)),
      choose_(std::move(choose)) {}

QString ProjectFileOpener::entryName(const QString& path) {
    QString name = QFileInfo(path).fileName();
    const QString extension = QString::fromLatin1(ProjectStore::kExtension);
    // The size check keeps a file called just ".orvproj" from ending up with an empty name. Case
    // is ignored, so "Trip.ORVPROJ" gives "Trip".
    if (name.size() > extension.size() && name.endsWith(extension, Qt::CaseInsensitive)) {
        name.chop(extension.size());
    }
    return name;
}

void ProjectFileOpener::open(const QString& path, const std::optional<UserProfile>& signedIn) {
    const std::uint64_t generation = ++generation_;
    // A parked request has no answer on its way that the new generation could stop, so it is
    // dropped by hand.
    waiting_.reset();
    whenFinished(
        read_(path), this, [this, generation, path, signedIn](const Result<QString>& readable) {
            if (!current(generation)) {
                return;
            }
            if (!readable) {
                emit failed(QString::fromStdString(readable.message()));
                return;
            }
            const Request request{path, readable.value(), signedIn};
            whenFinished(
                services_.library.load(), this,
                [this, generation, request](const Result<SessionLibrary::Library>& library) {
                    if (!current(generation)) {
                        return;
                    }
                    if (!library) {
                        emit failed(QString::fromStdString(library.message()));
                        return;
                    }
                    opening(generation, request, library.value());
                });
        });
}

void ProjectFileOpener::opening(std::uint64_t generation, const Request& request,
                                const SessionLibrary::Library& library) {
    // Both pointers refer into `library`, which stays unchanged until the signal below has been
    // emitted.
    const ProjectSummary* best = nullptr;
    const UserProfile* bestOwner = nullptr;
    for (const ProjectSummary& entry : library.projects) {
        const UserProfile* owner = profileWithId(library.profiles, entry.ownerId);
        // An entry whose owner is not among the profiles has nobody to open it as, so it is passed
        // over even when its path matches.
        if (owner == nullptr || !pointsAt(entry, request.path, request.resolved)) {
            continue;
        }
        const bool signedIn = request.signedIn && request.signedIn->id == owner->id;
        const bool bestSignedIn =
            best != nullptr && request.signedIn && request.signedIn->id == bestOwner->id;
        // The signed-in profile outranks the time; the time decides between equals, and a tie
        // keeps the earlier entry. With A signed in and entries B at 300, A at 100 and A at 200,
        // the choice goes from B to A at 100, then to A at 200.
        if (best == nullptr || (signedIn && !bestSignedIn) ||
            (signedIn == bestSignedIn && toLocalWallClock(best->lastOpenedAt).micros() <
                                             toLocalWallClock(entry.lastOpenedAt).micros())) {
            best = &entry;
            bestOwner = owner;
        }
    }
    if (best != nullptr) {
        emit opened(*bestOwner, *best);
        return;
    }
    const std::vector<UserProfile>& profiles = library.profiles;
    if (profiles.empty()) {
        // Set before the signal, so that a receiver already sees waitingForProfile() as true.
        waiting_ = request;
        emit waiting(QStringLiteral("Create a profile to open “%1”.")
                         .arg(QFileInfo(request.path).fileName()));
        return;
    }
    if (profiles.size() == 1) {
        addAndOpen(generation, request, profiles.front());
        return;
    }
    std::vector<UserProfile> ordered = profiles;
    if (request.signedIn) {
        // Moves the signed-in profile to the front and keeps the order of the others: A, B, C with
        // C signed in becomes C, A, B.
        std::stable_partition(ordered.begin(), ordered.end(),
                              [&](const UserProfile& p) { return p.id == request.signedIn->id; });
    }
    whenFinished(choose_(ordered, entryName(request.path)), this,
                 [this, generation, request](const std::optional<UserProfile>& chosen) {
                     // The user can take any time to answer, so a newer open() may have come in
                     // between. A refusal ends here without a signal.
                     if (current(generation) && chosen) {
                         addAndOpen(generation, request, *chosen);
                     }
                 });
}

void ProjectFileOpener::profileEntered(const UserProfile& profile) {
    if (!waiting_) {
        return;
    }
    // Copied before the reset, which destroys the stored request. The present generation is the
    // right one to pass on, because open() clears waiting_ whenever it raises the number.
    const Request request = *waiting_;
    waiting_.reset();
    addAndOpen(generation_, request, profile);
}

// Saves an entry for `owner` unless there is one, then opens whichever the saved library holds.
// The new entry is prepared beforehand, so an id is used up even when it is not added.
void ProjectFileOpener::addAndOpen(std::uint64_t generation, const Request& request,
                                   const UserProfile& owner) {
    const DateTime now = localDateTime(services_.clock.now());
    const ProjectSummary created{
        .id = services_.ids.next(),
        .name = entryName(request.path).toStdString(),
        .pipeline = ProjectPipeline::custom,
        .ownerId = owner.id,
        .createdAt = now,
        .lastOpenedAt = now,
        .projectFilePath = QDir::toNativeSeparators(request.path).toStdString(),
    };
    // Looks again in the library as it is at the time of the update, since it may have changed
    // after it was loaded. Another profile's entry for the same file does not count. The captures
    // are copies because the update may run after this method has returned.
    auto add = [created, request](SessionLibrary::Library library) {
        const bool present =
            std::any_of(library.projects.begin(), library.projects.end(), [&](const auto& entry) {
                return entry.ownerId == created.ownerId &&
                       pointsAt(entry, request.path, request.resolved);
            });
        if (!present) {
            library.projects.push_back(created);
        }
        return library;
    };
    whenFinished(
        services_.library.update(add), this,
        [this, generation, request, owner](const Result<SessionLibrary::Library>& saved) {
            // A newer request only stops the opening; an entry that was saved stays in the
            // library.
            if (!current(generation)) {
                return;
            }
            if (!saved) {
                emit failed(QStringLiteral("“%1” could not be added to the library: %2")
                                .arg(QFileInfo(request.path).fileName(),
                                     QString::fromStdString(saved.message())));
                return;
            }
            // The entry is taken from the saved library, not from `created`: when one was already
            // present, it has its own id and dates.
            for (const ProjectSummary& entry : saved->projects) {
                if (entry.ownerId == owner.id && pointsAt(entry, request.path, request.resolved)) {
                    emit opened(owner, entry);
                    return;
                }
            }
        });
}

}  // namespace orvella
