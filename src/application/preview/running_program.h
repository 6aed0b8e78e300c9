#pragma once

namespace orvella {

// A program that runs on its own (preview sound, say) until it ends or its
// owner lets go: destroying the handle ends the program.
class RunningProgram {
public:
    virtual ~RunningProgram() = default;
};

}  // namespace orvella
