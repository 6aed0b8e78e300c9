/*
 * Carries a command line across a method channel as a list of UTF-8 strings. send() encodes it on
 * one end, and handle() checks, decodes and passes it to the callback on the other.
 */
#include "app/studio_request_channel.h"

namespace orvella {

StudioRequestChannel::StudioRequestChannel(BinaryMessenger& messenger, Open open, QObject* parent)
    : QObject(parent), channel_(messenger, kChannelName), open_(std::move(open)) {
    channel_.setMethodCallHandler([this](const MethodCall& call) { return handle(call); });
}

StudioRequestChannel::~StudioRequestChannel() {
    // The installed handler captures `this`, so it must go before the object does.
    channel_.setMethodCallHandler({});
}

MethodResponse StudioRequestChannel::handle(const MethodCall& call) const {
    if (call.method != kOpenMethod) {
        return MethodNotImplemented{};
    }
    const auto* list = call.arguments.as<EncodableList>();
    if (list == nullptr) {
        return MethodError{"bad_arguments", "The request carried no command line.", {}};
    }
    QStringList arguments;
    for (const EncodableValue& item : *list) {
        // Items that aren't strings are skipped: "a", 5, "b" arrives as "a", "b".
        if (const auto* text = item.as<std::string>()) {
            arguments.append(QString::fromStdString(*text));
        }
    }
    // Without a callback the request still succeeds.
    if (open_) {
        open_(arguments);
    }
    return MethodSuccess{nullptr};
}

void StudioRequestChannel::send(BinaryMessenger& messenger, const QStringList& arguments) {
    EncodableList list;
    for (const QString& argument : arguments) {
        list.emplace_back(argument.toStdString());
    }
    // The reply is ignored.
    MethodChannel(messenger, kChannelName)
        .invokeMethod(kOpenMethod, EncodableValue(std::move(list)), [](MethodResponse) {});
}

}  // namespace orvella
