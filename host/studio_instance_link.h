#pragma once

// One studio per person: the first studio a user starts listens at an
// address of that user's; a later start hands its command line to it and
// ends. LocalSocketInstanceLink is the form for Linux (a local socket in the
// user's runtime folder), Win32InstanceLink the one for Windows (a named
// pipe only the user can open).
//
//   claim(arguments, receive)
//     first        nobody else was listening: this process now is, and
//                  `receive` gets each later start's arguments, whole, in the
//                  order they arrive, for as long as the link lives. It may
//                  be called on a thread of the link's: callers that need the
//                  event loop post from it.
//     handedOver   the running studio has taken `arguments` (it answered
//                  that it had them); this process should end.
//     unavailable  another studio seems to run but did not take the request
//                  in time, or the address could not be made: the caller
//                  goes on alone.
//
// A link claims once. Destroying it stops the listening.

#include <functional>
#include <string>
#include <vector>

namespace orvella {

class StudioInstanceLink {
public:
    enum class Claim { first, handedOver, unavailable };
    using Receiver = std::function<void(std::vector<std::string> arguments)>;

    virtual ~StudioInstanceLink() = default;

    virtual Claim claim(const std::vector<std::string>& arguments, Receiver receive) = 0;
};

}  // namespace orvella
