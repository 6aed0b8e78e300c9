#pragma once

// Decides what a project file handed to the studio opens ("orvella
// FILE.orvproj", the file manager, a later start of the studio), without
// widgets; ProjectFileRoute shows the outcome.
//
//   open(path, signedIn)
//     1. The file is read (off the event loop). One that cannot be read is
//        reported with failed(sentence) and nothing else happens: the library
//        is not touched.
//     2. The library is loaded. An entry whose project file is this file
//        (same cleaned path, or the file's resolved path) opens as it is,
//        as its owner: opened(owner, entry). With several, the signed-in
//        profile's, else the most recently opened.
//     3. Otherwise a profile is picked: the only one; with several, the
//        chooser is asked (the signed-in profile first) and a refusal ends
//        the request quietly; with none, the request waits for the first
//        profile to be entered (profileEntered) and says so with
//        waiting(sentence).
//     4. An entry named after the file (its name without the extension,
//        Custom Timeline, pointing at the file) is added for that profile,
//        unless the library meanwhile holds one for the file and profile,
//        and opened.
//   A newer open() replaces an unfinished one: answers that arrive for the
//   older one are dropped. A library that cannot be loaded or written is
//   reported with failed() and left as it was.

#include <functional>
#include <optional>
#include <vector>

#include <QFuture>
#include <QObject>
#include <QString>

#include "domain/common/result.h"
#include "domain/library/project_summary.h"
#include "domain/library/user_profile.h"
#include "presentation/shared/screen_services.h"

namespace orvella {

class ProjectFileOpener : public QObject {
    Q_OBJECT

public:
    // Reads `path` as a project file; the resolved path of a readable one, or
    // the sentence that says why it cannot be read.
    using ReadProject = std::function<QFuture<Result<QString>>(const QString& path)>;
    // Asks which of `profiles` opens the project `name`; nothing when the
    // user declines.
    using ChooseProfile = std::function<QFuture<std::optional<UserProfile>>(
        const std::vector<UserProfile>& profiles, const QString& name)>;

    ProjectFileOpener(ScreenServices services, ReadProject read, ChooseProfile choose,
                      QObject* parent = nullptr);

    void open(const QString& path, const std::optional<UserProfile>& signedIn);
    // A profile was entered; a request waiting for one goes on with it.
    void profileEntered(const UserProfile& profile);
    bool waitingForProfile() const { return waiting_.has_value(); }

    // The library name of a project file: its file name without ".orvproj".
    static QString entryName(const QString& path);

signals:
    void opened(const UserProfile& owner, const ProjectSummary& entry);
    void failed(const QString& message);
    void waiting(const QString& message);

private:
    struct Request {
        QString path;
        QString resolved;
        std::optional<UserProfile> signedIn;
    };

    void opening(std::uint64_t generation, const Request& request,
                 const SessionLibrary::Library& library);
    void addAndOpen(std::uint64_t generation, const Request& request, const UserProfile& owner);
    bool current(std::uint64_t generation) const { return generation == generation_; }

    ScreenServices services_;
    ReadProject read_;
    ChooseProfile choose_;
    std::uint64_t generation_ = 0;
    std::optional<Request> waiting_;
};

}  // namespace orvella
