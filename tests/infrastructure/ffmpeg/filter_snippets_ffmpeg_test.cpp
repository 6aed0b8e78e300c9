// The snippets against the real ffmpeg: what the escaping writes into a
// -filter_complex graph must reach the filter exactly as the user gave it.
// Each comparison renders one tiny frame twice and compares framemd5 hashes.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "infrastructure/ffmpeg/ffmpeg_capability_check.h"
#include "infrastructure/ffmpeg/filter_snippets.h"
#include "infrastructure/ffmpeg/system_font_file_resolver.h"
#include "infrastructure/process/process_launcher.h"
#include "support/file_test_support.h"
#include "support/future_test_support.h"

namespace orvella {
namespace {

// One frame of `source` through `graph` (which reads [0:v] and writes [out]),
// started at once so several renders share the machine.
class FrameRender {
public:
    // start() returns without waiting for the result, so a test can create several renders first
    // and collect their hashes afterwards.
    FrameRender(const QString& source, const std::string& graph) {
        process_.start("ffmpeg", {"-v", "error", "-nostdin", "-f", "lavfi", "-i", source,
                                  "-filter_complex", QString::fromStdString(graph), "-map", "[out]",
                                  "-frames:v", "1", "-f", "framemd5", "-"});
    }

    // The frame's MD5, or the error text when ffmpeg failed.
    std::string hash() {
        // Call this once per render, because reading takes the output out of the process. A run
        // over 30 seconds counts as failed.
        if (!process_.waitForFinished(30000) || process_.exitCode() != 0) {
            return "failed: " + process_.readAllStandardError().toStdString();
        }
        // framemd5 prints header lines and then one comma-separated line per frame with the hash
        // as its last field. With a single frame, the last line is the one wanted.
        const auto lines =
            QString::fromUtf8(process_.readAllStandardOutput()).trimmed().split('\n');
        return lines.last().section(',', -1).trimmed().toStdString();
    }

private:
    QProcess process_;
};

// Waits for the answer before returning, so the launcher and the check outlive the work they
// started.
FfmpegCapabilities installedCapabilities() {
    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegCapabilityCheck check(launcher, FfmpegExecutables(environment));
    return test::awaitResult(check.capabilities());
}

// Hands out one given font file whatever the family.
class GivenFontFile final : public FontFileResolver {
public:
    explicit GivenFontFile(std::string file) : file_(std::move(file)) {}
    std::string fileFor(std::string_view) const override { return file_; }

private:
    std::string file_;
};

const QString kCanvas = "color=c=black:s=240x48:d=1";

std::string withTextFile(const std::string& drawText, const QString& textFile) {
    // Everything after the text stays as the snippet wrote it.
    const std::string marker = "':expansion=none:";
    // The tail starts at the quote that closed the text, and that quote now closes the file path.
    // Font, size, position and timing therefore stay identical, and the source of the text is the
    // one difference between the two renders.
    const auto at = drawText.find(marker);
    EXPECT_NE(at, std::string::npos) << drawText;
    return "drawtext=textfile='" + FilterSnippets::escapePath(textFile.toStdString()) +
           drawText.substr(at);
}

TEST(FilterSnippetsFfmpegTest, TextInTheGraphDrawsExactlyWhatATextFileDraws) {
    const ProcessEnvironment environment;
    const SystemFontFileResolver fonts(environment);
    const FilterSnippets snippets(fonts, installedCapabilities());
    QTemporaryDir dir;

    // These cover the characters that mean something to the graph parser, the option parser or
    // drawtext's own expansion. The last text tries to close its quotes and add a red drawbox
    // chain; it must come out as plain letters.
    const std::vector<std::string> texts = {
        "It's 5:00",
        "Rock 'n' roll",
        "''",
        "a\\b:c",
        "50% off; [sale]",
        "%{pts}",
        "ends with \\",
        "emoji \xF0\x9F\x8E\xAC\xF0\x9F\x98\x80",
        "two\nlines",
        "  leading blanks",  // centred text: blanks on one side only move it
        "trailing blanks  ",
        "x',drawbox=c=red:t=fill[out];[0:v]null[y",
    };
    struct Pair {
        // QProcess can be neither copied nor moved, so the vector holds the renders by pointer.
        std::unique_ptr<FrameRender> inGraph;
        std::unique_ptr<FrameRender> fromFile;
    };
    std::vector<Pair> renders;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Alignment alternates with the index: texts 0, 2, 4 go left and 1, 3, 5 go right.
        const TextSpec text{.content = texts[i], .size = 14, .align = i % 2 ? "right" : "left"};
        const std::string filter = snippets.drawText(text, 0, 1);
        const QString textFile = dir.filePath(QString("text%1.txt").arg(i));
        // The file has to be written before the renders are created, since the constructor already
        // starts ffmpeg. Each text gets its own file because the renders overlap in time.
        test::writeFile(textFile, QByteArray::fromStdString(texts[i]));
        renders.push_back({std::make_unique<FrameRender>(kCanvas, "[0:v]" + filter + "[out]"),
                           std::make_unique<FrameRender>(
                               kCanvas, "[0:v]" + withTextFile(filter, textFile) + "[out]")});
    }
    FrameRender blank(kCanvas, "[0:v]null[out]");

    // The empty canvas goes in first, so a text that drew nothing would not enlarge the set. The
    // 12 texts must bring it to 13 hashes.
    std::set<std::string> distinct = {blank.hash()};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string inGraph = renders[i].inGraph->hash();
        EXPECT_EQ(inGraph, renders[i].fromFile->hash()) << texts[i];
        // Two renders that fail with the same error text would compare equal above, so failure is
        // checked separately.
        EXPECT_FALSE(inGraph.starts_with("failed")) << texts[i] << ": " << inGraph;
        distinct.insert(inGraph);
    }
    // Every text drew something of its own: the comparison was not of empty frames.
    EXPECT_EQ(distinct.size(), texts.size() + 1);
}

TEST(FilterSnippetsFfmpegTest, FontPathWithColonApostropheAndSpaceLoads) {
    const ProcessEnvironment environment;
    const SystemFontFileResolver system(environment);
    QTemporaryDir dir;
    const QString odd = dir.filePath("fonts: it's here/my font's: file.ttf");
    const QString plain = dir.filePath("plain/font.ttf");
    // QFile::copy does not create missing folders.
    QDir().mkpath(QFileInfo(odd).path());
    QDir().mkpath(QFileInfo(plain).path());
    const QString sans = QString::fromStdString(system.fileFor("Liberation Sans"));
    ASSERT_TRUE(QFile::copy(sans, odd));
    ASSERT_TRUE(QFile::copy(sans, plain));

    const TextSpec text{.content = "Font check", .size = 16};
    // The resolver and the snippets may go away when the lambda returns: the filter text is
    // complete by then and ffmpeg has been started with it.
    const auto render = [&](const std::string& fontFile) {
        const GivenFontFile fonts(fontFile);
        const FilterSnippets snippets(fonts, FfmpegCapabilities::unknown());
        return std::make_unique<FrameRender>(kCanvas,
                                             "[0:v]" + snippets.drawText(text, 0, 1) + "[out]");
    };
    auto oddRender = render(odd.toStdString());
    auto plainRender = render(plain.toStdString());
    // A different font must change the picture. Without this, the two equal hashes could also come
    // from a fallback font used in both renders.
    auto otherFont = render(system.fileFor("Liberation Serif"));

    const std::string oddHash = oddRender->hash();
    EXPECT_FALSE(oddHash.starts_with("failed")) << oddHash;
    EXPECT_EQ(oddHash, plainRender->hash());
    EXPECT_NE(oddHash, otherFont->hash());
}

TEST(FilterSnippetsFfmpegTest, LutPathWithColonApostropheAndSpaceLoads) {
    QTemporaryDir dir;
    // A 2x2x2 LUT that inverts every colour; red varies fastest.
    const QByteArray invert =
        "LUT_3D_SIZE 2\n1 1 1\n0 1 1\n1 0 1\n0 0 1\n1 1 0\n0 1 0\n1 0 0\n0 0 0\n";
    const QString oddFolder = dir.filePath("looks: it's here");
    const QString plainFolder = dir.filePath("plain");
    test::writeFile(oddFolder + "/film noir's.cube", invert);
    test::writeFile(plainFolder + "/film.cube", invert);

    const QString source = "testsrc=size=32x24:rate=1:duration=1";
    const auto render = [&](const std::string& lut) {
        // The untouched render passes through the same rgb24 conversion, so a different hash can
        // come from the LUT alone.
        return std::make_unique<FrameRender>(source, "[0:v]format=rgb24," + lut + "[out]");
    };
    // The LUT's name becomes the file name, so the folder and the name both bring an apostrophe
    // into the escaped path.
    auto odd = render(FilterSnippets::lut({.lutId = "film noir's"}, oddFolder.toStdString()));
    auto plain = render(FilterSnippets::lut({.lutId = "film"}, plainFolder.toStdString()));
    auto untouched = render("null");

    const std::string oddHash = odd->hash();
    EXPECT_FALSE(oddHash.starts_with("failed")) << oddHash;
    EXPECT_EQ(oddHash, plain->hash());
    EXPECT_NE(oddHash, untouched->hash());
}

}  // namespace
}  // namespace orvella
