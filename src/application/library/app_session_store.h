#pragma once

// The studio's local library: profiles, project entries and whether the guided
// tour was completed, in one document, session.json, in the studio's data
// folder (studio_data_file.h).
//
// The store keeps nothing in memory: every call works out the path and reads
// the file again, so every screen asks it afresh. Calls run synchronously on
// the calling thread and return their failures as sentences.
//
//   load                  profiles and projects in document order. A missing
//                         file, or one that is not a readable JSON object,
//                         gives two empty lists and no error. Entries without
//                         an identity take a new one from the IdSource.
//   save                  replaces the document with exactly "schemaVersion" 2,
//                         "tutorialCompleted" (true only when the old document
//                         held the JSON value true), "profiles" and "projects";
//                         other keys are dropped.
//   update                a change made to what the document holds: under the
//                         document's lock it reads the library as load does,
//                         applies the change and writes the result as save
//                         does, then answers the library it wrote. A document
//                         that cannot be read fails it and nothing is written,
//                         so a change never lands on a library it did not see.
//   hasCompletedTutorial  the document's "tutorialCompleted" is the JSON true.
//   markTutorialCompleted sets "schemaVersion" 2 and "tutorialCompleted" true
//                         where they stand (appending them when missing) and
//                         keeps every other member as it was read.
//
// Writes are atomic, serialised per file across threads, store objects and
// processes, and keep an unreadable document aside before replacing it
// (library_document.h). File-system failures (a folder that cannot be
// created or written, a file that cannot be read) reach the caller.

#include <functional>
#include <vector>

#include <QString>

#include "application/library/library_document.h"
#include "application/system/environment.h"
#include "domain/common/clock.h"
#include "domain/common/id_source.h"
#include "domain/common/result.h"
#include "domain/library/project_summary.h"
#include "domain/library/user_profile.h"

namespace orvella {

class AppSessionStore {
public:
    static constexpr int kSchemaVersion = 2;
    static constexpr const char* kFileName = "session.json";

    struct Library {
        std::vector<UserProfile> profiles;
        std::vector<ProjectSummary> projects;
    };
    // A change to the library: the library it should become, made from the
    // one the document holds when the change takes its turn.
    using Change = std::function<Library(Library)>;

    // The environment, the clock and the identity source must outlive the store.
    AppSessionStore(const Environment& environment, const Clock& clock, IdSource& ids,
                    LibraryDocument::Options options = {})
        : environment_(environment), clock_(clock), ids_(ids), options_(options) {}

    QString filePath() const;

    Result<Library> load() const;
    Status save(const std::vector<UserProfile>& profiles,
                const std::vector<ProjectSummary>& projects) const;
    Result<Library> update(const Change& change) const;
    Result<bool> hasCompletedTutorial() const;
    Status markTutorialCompleted() const;

private:
    LibraryDocument document() const;
    Library libraryIn(const LibraryDocument::Contents& contents) const;

    const Environment& environment_;
    const Clock& clock_;
    IdSource& ids_;
    LibraryDocument::Options options_;
};

}  // namespace orvella
