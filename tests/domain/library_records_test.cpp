/*
 * Checks how user profiles and project summaries are read from JSON and how a summary is written
 * back. Both readers take the document's root and a shared set of entry defaults, which supplies a
 * fresh identity and the current local time where the document gives none. Identities come from
 * one source driven by a hand-set clock, so their exact values and order can be asserted. The
 * write tests then read the text back under other defaults to show that nothing was filled in.
 */
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "domain/common/id_source.h"
#include "domain/common/json_writer.h"
#include "domain/library/project_summary.h"
#include "domain/library/user_profile.h"
#include "support/json_test_support.h"
#include "testing/manual_clock.h"

namespace orvella {
namespace {

constexpr std::int64_t kNowMicros = 1734255005123456;
const std::chrono::system_clock::time_point kNow{std::chrono::microseconds(kNowMicros)};
// This lies 3600 seconds after kNow, as in a zone one hour ahead of UTC. The gap keeps the two
// apart: identities must come from the clock, and default dates from this value.
const DateTime kLocalNow = DateTime::fromLocalMicros(1734258605123456);

// Each test gets a new fixture, so its first generated identity is kNowMicros again, whatever ran
// before.
class LibraryRecordsTest : public ::testing::Test {
protected:
    UserProfile profile(const char* json) {
        return UserProfile::fromJson(test::parseJson(json).root(), defaults_);
    }
    ProjectSummary project(const char* json) {
        return ProjectSummary::fromJson(test::parseJson(json).root(), defaults_);
    }

    // The order of these three members matters: the source is built on the clock and the defaults
    // on the source, and members are constructed in the order of declaration.
    ManualClock clock_{kNow};
    IdSource ids_{clock_};
    EntryDefaults defaults_{ids_, kLocalNow};
};

TEST_F(LibraryRecordsTest, ProfileReadsTextFormsAndFillsOnlyMissingOrNullValues) {
    struct Case {
        const char* json;
        const char* id;  // nullptr: a fresh identity
        const char* name;
    };
    // Null and missing count the same and take the default, but an empty text is a given value and
    // is kept, for the id as well. Values of other kinds are taken in their JSON text form, so 7.0
    // stays "7.0" and [1] becomes "[1]".
    const Case cases[] = {
        {R"({"id": "17", "name": "Ana"})", "17", "Ana"},
        {R"({"id": 7, "name": 3.5})", "7", "3.5"},
        {R"({"id": 7.0, "name": true})", "7.0", "true"},
        {R"({"id": "", "name": ""})", "", ""},
        {R"({"id": [1], "name": {"a": null}})", "[1]", R"({"a":null})"},
        {R"({"id": null, "name": null})", nullptr, "Creator"},
        {"{}", nullptr, "Creator"},
        {"[]", nullptr, "Creator"},
        {R"("Ana")", nullptr, "Creator"},
        {"null", nullptr, "Creator"},
    };
    for (const auto& c : cases) {
        const UserProfile p = profile(c.json);
        if (c.id) {
            EXPECT_EQ(p.id, c.id) << c.json;
        } else {
            // Microseconds since the epoch have 16 digits at the clock's time. The exact value
            // goes up with each case, so just the length is checked.
            EXPECT_EQ(p.id.size(), 16u) << c.json;
        }
        EXPECT_EQ(p.name, c.name) << c.json;
    }
}

// The clock stands still, so each new identity has to be one more than the last to stay distinct.
// Profiles and projects draw from the same source and cannot collide.
TEST_F(LibraryRecordsTest, EntriesWithoutIdentityGetDistinctTimeBasedOnes) {
    EXPECT_EQ(profile("{}").id, std::to_string(kNowMicros));
    EXPECT_EQ(project("{}").id, std::to_string(kNowMicros + 1));
    EXPECT_EQ(profile("{}").id, std::to_string(kNowMicros + 2));
    // An entry with its own id must not draw from the source: the next generated one is + 3,
    // directly after + 2.
    EXPECT_EQ(profile(R"({"id": "x"})").id, "x");
    EXPECT_EQ(project("{}").id, std::to_string(kNowMicros + 3));
    // Identities made elsewhere from the same source in between are not reused.
    EXPECT_EQ(ids_.next(), std::to_string(kNowMicros + 4));
    EXPECT_EQ(profile("{}").id, std::to_string(kNowMicros + 5));
}

TEST_F(LibraryRecordsTest, ProjectReadsLenientlyWithItsDefaults) {
    const ProjectSummary empty = project("7");
    EXPECT_EQ(empty.name, "Untitled project");
    EXPECT_EQ(empty.pipeline, ProjectPipeline::simple);
    EXPECT_EQ(empty.ownerId, "");
    EXPECT_EQ(empty.createdAt, kLocalNow);
    EXPECT_EQ(empty.lastOpenedAt, kLocalNow);
    EXPECT_FALSE(empty.projectFilePath);

    const ProjectSummary full = project(R"({
        "id": "9", "name": "Beach", "pipeline": "custom", "ownerId": 42,
        "createdAt": "2024-12-15T09:30:00.000123", "lastOpenedAt": "2024-12-16T10:00:00+01:00",
        "projectFilePath": "C:\\Work\\beach.orvproj"})");
    EXPECT_EQ(full.id, "9");
    EXPECT_EQ(full.name, "Beach");
    EXPECT_EQ(full.pipeline, ProjectPipeline::custom);
    EXPECT_EQ(full.ownerId, "42");
    EXPECT_EQ(full.createdAt.toString(), "2024-12-15T09:30:00.000123");
    // A time with an offset is converted to UTC and marked Z, so 10:00 at +01:00 becomes 09:00.
    // The time above has no offset and stays local, without a mark.
    EXPECT_EQ(full.lastOpenedAt.toString(), "2024-12-16T09:00:00.000Z");
    EXPECT_EQ(full.projectFilePath, "C:\\Work\\beach.orvproj");
}

TEST_F(LibraryRecordsTest, ProjectFieldsOfTheWrongKindTakeTheirDefaults) {
    struct Case {
        const char* json;
        ProjectPipeline pipeline;
        std::optional<std::string> path;
        bool createdIsNow;
    };
    // The path accepts texts alone: 5 is dropped rather than turned into "5", unlike the ids and
    // names above, while an empty text is kept and differs from no path. The pipeline must match
    // its name exactly, so a capital or a trailing blank gives simple. A date without a time is
    // accepted, so the last row does not fall back to now.
    const Case cases[] = {
        {R"({"pipeline": "Custom"})", ProjectPipeline::simple, std::nullopt, true},
        {R"({"pipeline": "custom "})", ProjectPipeline::simple, std::nullopt, true},
        {R"({"pipeline": 1})", ProjectPipeline::simple, std::nullopt, true},
        {R"({"pipeline": ["custom"]})", ProjectPipeline::simple, std::nullopt, true},
        {R"({"projectFilePath": 5})", ProjectPipeline::simple, std::nullopt, true},
        {R"({"projectFilePath": null})", ProjectPipeline::simple, std::nullopt, true},
        {R"({"projectFilePath": ["a"]})", ProjectPipeline::simple, std::nullopt, true},
        {R"({"projectFilePath": ""})", ProjectPipeline::simple, "", true},
        {R"({"createdAt": 1734255005})", ProjectPipeline::simple, std::nullopt, true},
        {R"({"createdAt": "soon"})", ProjectPipeline::simple, std::nullopt, true},
        {R"({"createdAt": null})", ProjectPipeline::simple, std::nullopt, true},
        {R"({"createdAt": "2024-12-15"})", ProjectPipeline::simple, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const ProjectSummary p = project(c.json);
        EXPECT_EQ(p.pipeline, c.pipeline) << c.json;
        EXPECT_EQ(p.projectFilePath, c.path) << c.json;
        EXPECT_EQ(p.createdAt == kLocalNow, c.createdIsNow) << c.json;
    }
}

TEST_F(LibraryRecordsTest, ProjectWritesSevenKeysInOrderWithNullPath) {
    ProjectSummary p;
    p.id = "1";
    p.name = "Trip \"Reel\"";
    p.pipeline = ProjectPipeline::custom;
    // The fraction is printed with three digits when the microseconds end in 000 and with six
    // otherwise, so these two times cover both forms as well as local and UTC.
    p.createdAt = DateTime::fromLocalMicros(1734255005123000);
    p.lastOpenedAt = DateTime::fromUtcMicros(1734255005000001);
    EXPECT_EQ(toDocumentText(p), R"({
  "id": "1",
  "name": "Trip \"Reel\"",
  "pipeline": "custom",
  "ownerId": "",
  "createdAt": "2024-12-15T09:30:05.123",
  "lastOpenedAt": "2024-12-15T09:30:05.000001Z",
  "projectFilePath": null
}
)");
    // What is written reads back as the same entry, whatever the time of the read.
    ManualClock laterClock(kNow + std::chrono::milliseconds(1));
    IdSource laterIds(laterClock);
    // These defaults differ from the fixture's in both time and identities, so a field filled from
    // them instead of from the text would make the comparison below fail.
    EntryDefaults later(laterIds, DateTime::fromLocalMicros(0));
    EXPECT_EQ(ProjectSummary::fromJson(test::parseJson(toDocumentText(p)).root(), later), p);
    p.projectFilePath = "/home/ana/Trip Reel.orvproj";
    EXPECT_EQ(ProjectSummary::fromJson(test::parseJson(toDocumentText(p)).root(), later), p);
}

// The names are the form stored in the file, as the written "custom" above shows, so changing one
// would stop existing entries from being recognised. The labels are separate and do not appear
// there.
TEST(ProjectPipelineTest, NamesAndLabels) {
    EXPECT_EQ(enumName(ProjectPipeline::simple), "simple");
    EXPECT_EQ(enumName(ProjectPipeline::custom), "custom");
    EXPECT_EQ(projectPipelineLabel(ProjectPipeline::simple), "Auto Render");
    EXPECT_EQ(projectPipelineLabel(ProjectPipeline::custom), "Custom Timeline");
}

}  // namespace
}  // namespace orvella
