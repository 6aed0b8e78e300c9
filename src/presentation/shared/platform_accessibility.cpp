/*
 * Answers two accessibility questions from the platform at the moment of the call and keeps no
 * state; an environment override comes first for motion, and Qt's own flag is the fallback for
 * assistive navigation.
 */
#include "presentation/shared/platform_accessibility.h"

#include <optional>

#include <QAccessible>
#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace orvella {
namespace {

std::optional<bool> reducedMotionOverride() {
    const QByteArray value = qgetenv("ORVELLA_REDUCE_MOTION").trimmed();
    if (value == "1") {
        return true;
    }
    if (value == "0") {
        return false;
    }
    // Anything but 1 or 0 after trimming, unset included, leaves the choice to the platform.
    return std::nullopt;
}

}  // namespace

bool reducedMotionRequested() {
    if (const auto forced = reducedMotionOverride()) {
        return *forced;
    }
#ifdef Q_OS_WIN
    BOOL animate = TRUE;
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0)) {
        return animate == FALSE;
    }
#endif
    return false;
}

bool accessibleNavigationRequested() {
#ifdef Q_OS_WIN
    BOOL screenReader = FALSE;
    if (SystemParametersInfoW(SPI_GETSCREENREADER, 0, &screenReader, 0) && screenReader) {
        return true;
    }
#endif
    return QAccessible::isActive();
}

}  // namespace orvella
