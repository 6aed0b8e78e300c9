/*
 * Turns the override variable into a full set of endpoints, or leaves the public hosts when the
 * value is missing or is not a plain loopback server.
 */
#include "infrastructure/publishing/publishing_endpoints.h"

#include <QUrl>

#include "application/system/environment.h"
#include "infrastructure/publishing/http/http_client.h"

namespace orvella {
namespace {

bool isLoopbackServer(const QUrl& url) {
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") ||
        !url.userInfo().isEmpty() || (!url.path().isEmpty() && url.path() != "/") ||
        url.hasQuery() || url.hasFragment()) {
        return false;
    }
    return isLoopbackHost(url.host());
}

}  // namespace

PublishingEndpoints PublishingEndpoints::allAt(const QString& base) {
    // One value per field, nine in all: a field left out here would silently keep its public host.
    return {base, base, base, base, base, base, base, base, base};
}

PublishingEndpoints PublishingEndpoints::fromEnvironment(const Environment& environment) {
    const auto value = environment.variable(QString::fromLatin1(kOverrideVariable));
    if (!value) {
        return {};
    }
    const QUrl url(value->trimmed(), QUrl::StrictMode);
    if (!isLoopbackServer(url)) {
        return {};
    }
    return allAt(url.toString(QUrl::RemovePath | QUrl::StripTrailingSlash));
}

}  // namespace orvella
