#include <memory>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "theme/app_theme.h"
#include "theme/studio_fonts.h"
#include "theme/theme_builders.h"

// Benchmarks of screens run inside a QApplication with the studio's fonts and
// editor theme, as the studio starts; on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (!orvella::StudioFonts::load().ok()) {
        return 1;
    }
    orvella::installTheme(app,
                          std::make_shared<const orvella::AppTheme>(orvella::buildEditorTheme()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
