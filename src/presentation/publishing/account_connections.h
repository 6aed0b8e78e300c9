#pragma once

// Reading every destination's connection state in order, as the publishing
// screens do when they open.

#include <functional>

#include <QObject>

#include "application/publishing/manage_accounts.h"

namespace orvella {

// Asks `accounts` whether each destination is connected, one after another
// in PublishTarget order, and hands each answer (or the store's failure) to
// `answer` as it comes; a failure does not stop the destinations after it.
// Nothing is called once `context` is gone; `accounts` must live as long.
void readConnections(const ManageAccounts& accounts, QObject* context,
                     std::function<void(PublishTarget, const Result<bool>&)> answer);

}  // namespace orvella
