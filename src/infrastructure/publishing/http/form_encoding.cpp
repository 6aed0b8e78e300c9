/*
 * Encodes name and value pairs as form data, in the order given, for use as a body or as a URL's
 * query. A space becomes '+', so a literal plus is escaped as %2B.
 */
#include "infrastructure/publishing/http/form_encoding.h"

namespace orvella {
namespace {

void appendEncoded(QByteArray& out, const QString& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text.toUtf8()) {
        // Unsigned, so the shift below gives a valid index: "é" is the bytes C3 A9 and becomes
        // %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~';
        if (plain) {
            out.append(c);
        } else if (byte == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(kHex[byte >> 4]);
            out.append(kHex[byte & 0x0F]);
        }
    }
}

}  // namespace

QByteArray formEncode(const FormFields& fields) {
    QByteArray out;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value leave '=' behind, so only the first field goes without '&'.
        if (!out.isEmpty()) {
            out.append('&');
        }
        appendEncoded(out, name);
        out.append('=');
        appendEncoded(out, value);
    }
    return out;
}

QUrl urlWithQuery(const QString& endpoint, const FormFields& fields) {
    QUrl url(endpoint);
    // Replaces any query already in the endpoint.
    url.setQuery(QString::fromLatin1(formEncode(fields)), QUrl::StrictMode);
    return url;
}

}  // namespace orvella
