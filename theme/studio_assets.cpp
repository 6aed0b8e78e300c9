#include "theme/studio_assets.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initStudioAssetsResource() {
    Q_INIT_RESOURCE(studio_assets);
}

namespace orvella {

void registerStudioAssets() {
    static const bool registered = [] {
        initStudioAssetsResource();
        return true;
    }();
    (void)registered;
}

}  // namespace orvella
