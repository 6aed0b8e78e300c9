/*
 * Reads connection states as a chain: when one read finishes, its answer is handed over and only
 * then does the next read start, so answers keep target order.
 */
#include "presentation/publishing/account_connections.h"

#include <memory>

#include "application/async/when_finished.h"

namespace orvella {
namespace {

// The callback is shared because each continuation captures it; the one function object lives
// until the chain ends.
void readFrom(std::size_t index, const ManageAccounts& accounts, QObject* context,
              std::shared_ptr<std::function<void(PublishTarget, const Result<bool>&)>> answer) {
    // Ends the chain: with three targets, index 3 asks nothing.
    if (index >= kPublishTargets.size()) {
        return;
    }
    const PublishTarget target = kPublishTargets[index];
    whenFinished(accounts.isConnected(target), context,
                 [index, &accounts, context, answer, target](const Result<bool>& connected) {
                     (*answer)(target, connected);
                     readFrom(index + 1, accounts, context, answer);
                 });
}

}  // namespace

void readConnections(const ManageAccounts& accounts, QObject* context,
                     std::function<void(PublishTarget, const Result<bool>&)> answer) {
    readFrom(0, accounts, context,
             std::make_shared<std::function<void(PublishTarget, const Result<bool>&)>>(
                 std::move(answer)));
}

}  // namespace orvella
