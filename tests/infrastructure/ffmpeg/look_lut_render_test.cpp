// The generated look LUTs, found by the LUT folder rule in the build's data
// folder and applied by ffmpeg, colour a picture the way the editor's preview
// promises for each look.

#include <QString>

#include <gtest/gtest.h>

#include "domain/editing/preview_color_matrix.h"
#include "infrastructure/ffmpeg/filter_snippets.h"
#include "render_test_support.h"

namespace orvella {
namespace {

TEST(LookLutRenderTest, EachLookRendersAsItsPreview) {
    const std::string folder = test::builtLutFolder();
    // Three colours side by side: skin, sky and a dark green.
    const QString source =
        "color=c=0xC87850:s=48x16:d=0.1,drawbox=x=16:w=16:c=0x4080E0:t=fill,"
        "drawbox=x=32:w=16:c=0x205020:t=fill";
    const auto frame = [&](const std::string& filters) {
        const auto run = test::runProgram(
            "ffmpeg", {"-v", "error", "-nostdin", "-f", "lavfi", "-i", source, "-vf",
                       QString::fromStdString("format=rgb24" + filters), "-frames:v", "1", "-f",
                       "rawvideo", "-pix_fmt", "rgb24", "-"});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.output.size(), 48 * 16 * 3);
        return run.output;
    };
    const auto channel = [](const QByteArray& pixels, int colour, int c) {
        return static_cast<unsigned char>(pixels.at((8 * 48 + 8 + 16 * colour) * 3 + c));
    };
    const QByteArray plain = frame("");
    for (const char* look : {"cinematic", "retro", "portrait", "mono", "vlog"}) {
        SCOPED_TRACE(look);
        const ColorGrade grade{.lutId = look};
        const QByteArray looked = frame("," + FilterSnippets::lut(grade, folder));
        const ColorMatrix matrix = previewColorMatrix(grade);
        for (int i = 0; i < 3; ++i) {
            const auto expected = applyColorMatrix(matrix, channel(plain, i, 0),
                                                   channel(plain, i, 1), channel(plain, i, 2));
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(channel(looked, i, c), expected[c], 1.5)
                    << "colour " << i << " channel " << c;
            }
        }
    }
}

}  // namespace
}  // namespace orvella
