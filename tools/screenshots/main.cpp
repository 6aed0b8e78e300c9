// Renders the brand marks, the component gallery, the rendered clip player
// (on real ffmpeg) and the screens to PNG files so a change can be looked at:
// orvella_screenshots OUTPUT_DIR [NAME...]
// With names, only those pictures are written. Runs on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise; QT_SCALE_FACTOR=2 gives sharper pictures.

#include <cstdio>
#include <functional>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "component_gallery.h"
#include "presentation/shared/brand_entrance.h"
#include "presentation/shared/brand_logo.h"
#include "presentation/shared/brand_wordmark.h"
#include "presentation/shared/linear_progress_indicator.h"
#include "presentation/shared/studio_signature.h"
#include "presentation/shared/toast_host.h"
#include "preview_shots.h"
#include "screen_shots.h"
#include "testing/manual_animation_driver.h"
#include "theme/app_theme.h"
#include "theme/icon_provider.h"
#include "theme/studio_fonts.h"
#include "theme/theme_builders.h"

namespace orvella {
namespace {

// One picture made from a single widget. `name` is both the word that selects it on the command
// line and the file name without ".png"; `build` returns a new widget that the caller must delete.
// A size with a width but no height asks main to work out the height.
struct Shot {
    const char* name;
    QSize size;  // empty: the widget's own size hint
    std::function<QWidget*()> build;
};

// Handling events such as show and layout requests can queue more events, so several rounds are
// run to catch the follow-up work. The count is fixed and nothing waits for time to pass, so a
// timer that is not yet due does not fire.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

QImage render(QWidget* widget, QSize size) {
    // QSize counts as empty when either side is zero or less, so a width without a height would
    // fall back to the size hint here. main fills in the height before calling.
    widget->resize(size.isEmpty() ? widget->sizeHint() : size);
    widget->show();
    settle();
    return widget->grab().toImage();
}

// A plain page in the theme's background holding `child` with a margin.
QWidget* framed(QWidget* child, int margin = 24) {
    auto* page = new QWidget();
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(margin, margin, margin, margin);
    // The page becomes the child's owner, so deleting the page is enough.
    child->setParent(page);
    layout->addWidget(child);
    return page;
}

QWidget* logos() {
    auto* page = new QWidget();
    page->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);
    const StudioTheme light = StudioTheme::light();
    for (const int size : {26, 32, 54, 72, 160}) {
        row->addWidget(new BrandLogo(size, light.accent, light.ink, page), 0, Qt::AlignVCenter);
    }
    // A non-square area: the logo uses the shorter side and stays centred.
    auto* wide = new QLabel(page);
    QPixmap picture(200, 120);
    picture.fill(light.surfaceMuted);
    QPainter painter(&picture);
    paintBrandLogo(painter, QRectF(0, 0, 200, 120), light.accent, light.ink);
    // Painting ends before the label takes its copy of the pixmap, as the two share pixel data and
    // the pixmap should not be copied with a painter still open on it.
    painter.end();
    wide->setPixmap(picture);
    row->addWidget(wide, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return page;
}

QWidget* wordmarks() {
    auto* page = new QWidget();
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);
    column->addWidget(new BrandWordmark(20, false, page));
    column->addWidget(new BrandWordmark(21, false, page));
    column->addWidget(new BrandWordmark(16, true, page));
    column->addWidget(new BrandWordmark(28, true, page));
    auto* loginRow = new QHBoxLayout();
    const StudioTheme light = StudioTheme::light();
    loginRow->addWidget(new BrandLogo(54, light.accent, light.ink, page));
    loginRow->addSpacing(12);
    loginRow->addWidget(new BrandWordmark(21, false, page));
    loginRow->addStretch(1);
    column->addLayout(loginRow);
    return page;
}

QWidget* signatures() {
    auto* page = new QWidget();
    page->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);
    auto* light = new StudioSignature(page);
    // The height is worked out from the width, so each signature keeps the proportions the widget
    // asks for at 310 or 156 pixels.
    light->setFixedSize(310, light->heightForWidth(310));
    row->addWidget(light);
    auto* small = new StudioSignature(page);
    small->setFixedSize(156, small->heightForWidth(156));
    row->addWidget(small, 0, Qt::AlignTop);
    auto* darkHolder = new QWidget(page);
    // The dark theme is put on this holder alone and before the signature is created inside it, so
    // the rest of the page stays light.
    installTheme(*darkHolder, std::make_shared<const AppTheme>(buildStudioTheme(Brightness::dark)));
    // A child widget is transparent by default; without this the light page would show behind the
    // dark signature.
    darkHolder->setAutoFillBackground(true);
    auto* darkLayout = new QVBoxLayout(darkHolder);
    darkLayout->setContentsMargins(12, 12, 12, 12);
    auto* dark = new StudioSignature(darkHolder);
    dark->setFixedSize(310, dark->heightForWidth(310));
    darkLayout->addWidget(dark);
    row->addWidget(darkHolder);
    row->addStretch(1);
    return page;
}

// The splash's content, as the entrance shows it.
QWidget* splashContent() {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const StudioTheme light = StudioTheme::light();
    column->addWidget(new BrandLogo(72, light.accent, light.ink, content), 0, Qt::AlignHCenter);
    column->addSpacing(18);
    column->addWidget(new BrandWordmark(20, false, content), 0, Qt::AlignHCenter);
    column->addSpacing(24);
    auto* bar = new LinearProgressIndicator(content);
    bar->setFixedSize(160, 3);
    column->addWidget(bar, 0, Qt::AlignHCenter);
    return content;
}

// Frames of the splash entrance at chosen times, side by side.
QImage entranceFrames() {
    const int times[] = {0, 60, 120, 180, 240};
    // Five frames of 220 pixels make a strip 1100 wide; the frame for 180 ms, at index 3, starts
    // at x = 660.
    QImage strip(5 * 220, 240, QImage::Format_ARGB32_Premultiplied);
    strip.fill(buildEditorTheme().pageBackground);
    QPainter painter(&strip);
    for (int i = 0; i < 5; ++i) {
        // Each frame gets a new driver and a new entrance, so times[i] counts from the start and
        // not from the previous frame. The driver is made before the entrance and outlives it,
        // because the holder is deleted before the loop body ends.
        ManualAnimationDriver driver;
        auto* holder = new QWidget();
        holder->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(holder);
        auto* entrance = new BrandEntrance(splashContent(), BrandEntrance::Timing{}, holder);
        layout->addWidget(entrance, 0, Qt::AlignCenter);
        holder->resize(220, 240);
        holder->show();
        // The widget is settled once so that showing it has taken effect before time moves, and
        // again after the advance so that the resulting updates are handled before the grab.
        settle();
        driver.advanceBy(times[i]);
        settle();
        painter.drawImage(i * 220, 0, holder->grab().toImage());
        painter.setPen(Qt::darkGray);
        painter.drawText(QRect(i * 220, 214, 220, 20), Qt::AlignCenter,
                         QString("%1 ms").arg(times[i]));
        delete holder;
    }
    return strip;
}

QImage tooltipShot() {
    auto* anchor = framed(new QLabel("Hover target"));
    anchor->resize(400, 160);
    // The anchor has to be shown and settled first, since the tooltip is placed from its position
    // on the screen.
    anchor->show();
    settle();
    QToolTip::showText(anchor->mapToGlobal(QPoint(40, 40)),
                       "Remove Weekend highlights from library", anchor);
    settle();
    QImage image;
    // QToolTip gives no access to its window, so it is found among the top-level widgets by Qt's
    // internal class name. If none is visible the image stays null, and save() reports that as a
    // failure.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) {
            image = top->grab().toImage();
        }
    }
    QToolTip::hideText();
    delete anchor;
    return image;
}

QImage menuShot() {
    QMenu menu;
    menu.addAction(IconProvider::shared().icon("folder", StudioTheme::light().inkMuted),
                   "Open project");
    menu.addAction(IconProvider::shared().icon("save", StudioTheme::light().inkMuted),
                   "Save project");
    menu.addSeparator();
    auto* checked = menu.addAction("Blur BG");
    checked->setCheckable(true);
    checked->setChecked(true);
    auto* disabled = menu.addAction("Export Timeline");
    disabled->setEnabled(false);
    menu.setActiveAction(menu.actions().first());
    // popup() returns at once, whereas exec() would block until someone chose an item and the
    // picture would never be taken.
    menu.popup(QPoint(100, 100));
    settle();
    const QImage image = menu.grab().toImage();
    menu.hide();
    return image;
}

QImage toastShot() {
    auto* window = new QWidget();
    window->setAutoFillBackground(true);
    window->resize(720, 200);
    window->show();
    auto* host = new ToastHost(window);  // belongs to the window
    host->show({.message = "Removed “Weekend highlights” from the library. Media files are kept.",
                .actionLabel = "Undo",
                .onAction = {},
                .duration = std::chrono::seconds(8),
                .persist = true});
    settle();
    // Grabs the whole window, so the toast appears in place over the page; deleting the window
    // then removes the host too.
    const QImage image = window->grab().toImage();
    delete window;
    return image;
}

// A null image counts as a failure, which covers shots that found nothing to grab. Written paths
// go to standard output and errors to standard error, so the output can be used as a list of
// files.
bool save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name + ".png");
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace
}  // namespace orvella

int main(int argc, char** argv) {
    using namespace orvella;
    // This must happen before QApplication is constructed, since that is when Qt chooses its
    // platform plugin. A variable that is set but empty is replaced as well.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Checked after QApplication is built because it removes the options it knows, such as
    // -platform, from argc and argv; what remains is the folder and the names.
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvella_screenshots OUTPUT_DIR [NAME...]\n");
        return 2;
    }
    // A font failure is only reported. The pictures are still made, with whatever fonts Qt falls
    // back to, and the exit code does not change.
    if (const Status fonts = StudioFonts::load(); !fonts) {
        std::fprintf(stderr, "%s\n", fonts.message().c_str());
    }
    installTheme(app, std::make_shared<const AppTheme>(buildEditorTheme()));

    QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder itself with any missing parents, and succeeds if it already
    // exists.
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "Could not create %s\n", argv[1]);
        return 1;
    }
    QStringList wanted;
    for (int i = 2; i < argc; ++i) {
        wanted << QString::fromLocal8Bit(argv[i]);
    }
    const auto want = [&wanted](const char* name) {
        return wanted.isEmpty() || wanted.contains(QLatin1String(name));
    };

    // The gallery goes through lambdas because a std::function without parameters cannot hold a
    // function that takes one, even when it has a default.
    const Shot widgets[] = {
        {"brand_logo", {}, logos},
        {"brand_wordmark", {}, wordmarks},
        {"studio_signature", {}, signatures},
        {"component_gallery", {1440, 0}, [] { return buildComponentGallery(); }},
        {"component_gallery_dark",
         {1440, 0},
         [] {
             return buildComponentGallery(
                 std::make_shared<const AppTheme>(buildStudioTheme(Brightness::dark)));
         }},
        {"text_styles", {}, buildTextStyleSheet},
        {"icons", {1100, 0}, buildIconSheet},
    };
    bool ok = true;
    for (const Shot& shot : widgets) {
        if (!want(shot.name)) {
            continue;
        }
        // The built widget has no parent, so the pointer deletes it at the end of each round,
        // before the next one is built.
        std::unique_ptr<QWidget> widget(shot.build());
        QSize size = shot.size;
        if (!size.isEmpty() || size.width() > 0) {
            // Applies the style first, since fonts and margins set by it change the height
            // measured next. For {1440, 0} the height is the one the layout needs at 1440 wide, or
            // the size hint's if the widget has no height for width. An entry with {} skips this
            // and uses its size hint.
            widget->ensurePolished();
            const int height = size.height() > 0 ? size.height()
                               : widget->heightForWidth(size.width()) > 0
                                   ? widget->heightForWidth(size.width())
                                   : widget->sizeHint().height();
            size = QSize(size.width(), height);
        }
        // save() stands to the left of && so that it runs even when `ok` is already false; one
        // failed picture does not stop the others.
        ok = save(render(widget.get(), size), folder, shot.name) && ok;
    }
    if (want("brand_entrance")) {
        ok = save(entranceFrames(), folder, "brand_entrance") && ok;
    }
    if (want("tooltip")) {
        ok = save(tooltipShot(), folder, "tooltip") && ok;
    }
    if (want("menu")) {
        ok = save(menuShot(), folder, "menu") && ok;
    }
    if (want("toast")) {
        ok = save(toastShot(), folder, "toast") && ok;
    }
    for (const auto& [name, shot] : {std::pair{"rendered_clip_player", PlayerShot::loaded},
                                     {"rendered_clip_player_playing", PlayerShot::playing},
                                     {"rendered_clip_player_failed", PlayerShot::failedProbe}}) {
        if (want(name)) {
            ok = save(renderedClipPlayerShot(shot), folder, name) && ok;
        }
    }
    for (const QString& name : screenShotNames()) {
        // want() compares as Latin-1 while qPrintable gives local 8-bit text, so screen names
        // should stay plain ASCII to be matched reliably.
        if (want(qPrintable(name))) {
            ok = save(renderScreenShot(name), folder, name) && ok;
        }
    }
    return ok ? 0 : 1;
}
