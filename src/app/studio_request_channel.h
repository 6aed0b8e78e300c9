#pragma once

// The application's end of the channel "orvella/studio_requests", on which
// the host passes on what a later start of the studio asked for. Its one
// method, "open", carries that start's command line (a list of texts, file
// paths made absolute by the host) and is answered with null; anything else
// is "not implemented". The handler stays installed while this object lives.

#include <functional>

#include <QObject>
#include <QStringList>

#include "infrastructure/channel/method_channel.h"

namespace orvella {

class StudioRequestChannel : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kChannelName = "orvella/studio_requests";
    static constexpr const char* kOpenMethod = "open";

    using Open = std::function<void(const QStringList& arguments)>;

    StudioRequestChannel(BinaryMessenger& messenger, Open open, QObject* parent = nullptr);
    ~StudioRequestChannel() override;

    // The host's side: sends `arguments` to the application.
    static void send(BinaryMessenger& messenger, const QStringList& arguments);

private:
    MethodResponse handle(const MethodCall& call) const;

    MethodChannel channel_;
    Open open_;
};

}  // namespace orvella
