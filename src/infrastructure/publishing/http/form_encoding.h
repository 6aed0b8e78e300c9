#pragma once

// Form encoding, as sign-in URLs and token requests use it: names and values
// percent-encoded except letters, digits and "-._~", spaces as "+", pairs
// joined with "&" in the order given.

#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

namespace orvella {

using FormFields = QList<std::pair<QString, QString>>;

QByteArray formEncode(const FormFields& fields);

// `endpoint` with its query replaced by `fields`.
QUrl urlWithQuery(const QString& endpoint, const FormFields& fields);

}  // namespace orvella
