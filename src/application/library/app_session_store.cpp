/*
 * Turns the session document into profile and project lists and back. Reads open a LibraryDocument
 * for the current path and pass its parsed contents to libraryIn; writes give
 * LibraryDocument::replace a callback that builds the new text from what the file holds at that
 * moment. save and update lay the document out anew through documentText and carry over just the
 * tutorial flag. markTutorialCompleted instead copies the old members across one by one, so keys
 * unknown to this code survive it.
 */
#include "application/library/app_session_store.h"

#include <set>
#include <string_view>

#include "application/library/local_date_time.h"
#include "application/library/studio_data_file.h"
#include "domain/common/json_fields.h"
#include "domain/common/json_writer.h"

namespace orvella {
namespace {

// Both rewriting paths take the flag from here, so it must tolerate any document: a missing key,
// or a value such as 1 or "true", counts as not completed.
bool tutorialCompletedIn(const LibraryDocument::Contents& contents) {
    const JsonValue value = contents.object()["tutorialCompleted"];
    return value.isBoolean() && value.asBoolean();
}

template <typename Record>
void writeList(JsonSink& sink, std::string_view key, const std::vector<Record>& records) {
    sink.key(key);
    sink.beginArray();
    for (const Record& record : records) {
        record.write(sink);
    }
    sink.endArray();
}

// About what one project entry takes in the document, to size the text once.
constexpr std::size_t kBytesPerProject = 320;

std::string documentText(bool tutorialCompleted, const std::vector<UserProfile>& profiles,
                         const std::vector<ProjectSummary>& projects) {
    std::string text;
    // A sizing guess, not a limit: 2 profiles and 10 projects reserve 256 + 128 + 3200 = 3584
    // bytes, and longer text simply grows the string.
    text.reserve(256 + profiles.size() * 64 + projects.size() * kBytesPerProject);
    JsonTextWriter writer(text);
    writer.beginObject();
    writer.member("schemaVersion", AppSessionStore::kSchemaVersion);
    writer.member("tutorialCompleted", tutorialCompleted);
    writeList(writer, "profiles", profiles);
    writeList(writer, "projects", projects);
    writer.endObject();
    text.push_back('\n');
    return text;
}

}  // namespace

QString AppSessionStore::filePath() const {
    return studioDataFile(environment_, QString::fromLatin1(kFileName));
}

LibraryDocument AppSessionStore::document() const {
    return LibraryDocument(filePath(), clock_, options_);
}

AppSessionStore::Library AppSessionStore::libraryIn(
    const LibraryDocument::Contents& contents) const {
    const JsonFields fields(contents.object());
    // The clock is read once for the whole pass, so entries that lack a date and take the default
    // share one instant, across both lists.
    EntryDefaults defaults(ids_, localDateTime(clock_.now()));
    Library library;
    // A missing key or a value that is not an array leaves the list empty; it does not fail the
    // load.
    if (const JsonValue profiles = fields.value("profiles"); profiles.isArray()) {
        library.profiles.reserve(profiles.size());
        for (const JsonValue element : profiles.elements()) {
            library.profiles.push_back(UserProfile::fromJson(element, defaults));
        }
    }
    if (const JsonValue projects = fields.value("projects"); projects.isArray()) {
        library.projects.reserve(projects.size());
        for (const JsonValue element : projects.elements()) {
            library.projects.push_back(ProjectSummary::fromJson(element, defaults));
        }
    }
    return library;
}

Result<AppSessionStore::Library> AppSessionStore::load() const {
    const auto contents = document().read();
    // Only a failed read ends here. A document that was read but is damaged goes on to libraryIn,
    // which sees a null object and yields empty lists.
    if (!contents) {
        return contents.error();
    }
    return libraryIn(contents.value());
}

Status AppSessionStore::save(const std::vector<UserProfile>& profiles,
                             const std::vector<ProjectSummary>& projects) const {
    // The flag is not a parameter, so it has to come from the current document inside the
    // callback; read earlier, it could miss a markTutorialCompleted that ran in between.
    return document().replace([&](const LibraryDocument::Contents& current) {
        return documentText(tutorialCompletedIn(current), profiles, projects);
    });
}

Result<AppSessionStore::Library> AppSessionStore::update(const Change& change) const {
    Library changed;
    const Status written = document().replace([&](const LibraryDocument::Contents& current) {
        // Runs while replace holds the document's lock, so a slow change keeps other writers of
        // the file waiting, up to their lock timeout.
        changed = change(libraryIn(current));
        return documentText(tutorialCompletedIn(current), changed.profiles, changed.projects);
    });
    // `changed` may already be filled when the write fails; returning the error first keeps
    // callers from taking an unsaved library for a stored one.
    if (!written) {
        return written.error();
    }
    return changed;
}

Result<bool> AppSessionStore::hasCompletedTutorial() const {
    const auto contents = document().read();
    if (!contents) {
        return contents.error();
    }
    return tutorialCompletedIn(contents.value());
}

Status AppSessionStore::markTutorialCompleted() const {
    return document().replace([](const LibraryDocument::Contents& current) {
        std::string text;
        JsonTextWriter writer(text);
        writer.beginObject();
        // Of duplicate keys the first is the one every reader sees; the
        // rewritten document keeps only that one.
        std::set<std::string_view> written;
        // Members keep their places. For example {"a": 1, "tutorialCompleted": false, "a": 2}
        // becomes {"a": 1, "tutorialCompleted": true, "schemaVersion": 2}: the second "a" is
        // skipped and the absent version is appended below.
        for (const auto& member : current.object().members()) {
            if (!written.insert(member.key).second) {
                continue;
            }
            if (member.key == "schemaVersion") {
                writer.member(member.key, kSchemaVersion);
            } else if (member.key == "tutorialCompleted") {
                writer.member(member.key, true);
            } else {
                writer.key(member.key);
                writeJsonValue(member.value, writer);
            }
        }
        if (!written.contains("schemaVersion")) {
            writer.member("schemaVersion", kSchemaVersion);
        }
        if (!written.contains("tutorialCompleted")) {
            writer.member("tutorialCompleted", true);
        }
        writer.endObject();
        text.push_back('\n');
        return text;
    });
}

}  // namespace orvella
