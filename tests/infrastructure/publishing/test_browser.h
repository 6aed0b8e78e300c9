#pragma once

// The browser of the sign-in tests: a UrlLauncher that records every URL it
// is asked to open and, like a user who signs in, then visits the redirect
// URI the sign-in URL names with the query the test chooses.

#include <functional>
#include <optional>

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

#include "application/platform/url_launcher.h"

namespace orvella::test {

struct BrowserPage {
    QByteArray head;  // status line and headers
    QByteArray body;

    int status() const;
};

// Sends `raw` to 127.0.0.1:`port` over a fresh connection and collects the
// answer until the server closes the connection.
QFuture<BrowserPage> sendRaw(quint16 port, QByteArray raw);
// A plain GET of `url` (path and query) from 127.0.0.1.
QFuture<BrowserPage> visit(const QUrl& url);

class TestBrowser final : public UrlLauncher {
public:
    // The redirect's query made from the sign-in URL's query; nothing to
    // leave the redirect unvisited (a user who never signs in).
    using Redirect = std::function<std::optional<QString>(const QUrlQuery& signIn)>;

    bool openUrl(const QUrl& url) override;

    // The usual answer of a platform: the code and the state it was given.
    static Redirect approving(const QString& code);

    bool opens = true;
    Redirect redirect;
    QList<QUrl> opened;
    QList<QFuture<BrowserPage>> pages;

private:
    QObject context_;  // visits still due when the browser goes are dropped
};

}  // namespace orvella::test
