#pragma once

#include <QtGlobal>

// Marks what the host calls in the application library.
#if defined(orvella_app_EXPORTS)
#define ORVELLA_APP_EXPORT Q_DECL_EXPORT
#else
#define ORVELLA_APP_EXPORT Q_DECL_IMPORT
#endif
