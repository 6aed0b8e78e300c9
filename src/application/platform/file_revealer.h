#pragma once

// Shows a file selected in the system's file manager, so the user can drag it
// somewhere else (the Instagram hand-off).

#include <QFuture>
#include <QString>

namespace orvella {

class FileRevealer {
public:
    virtual ~FileRevealer() = default;

    // The future ends once the attempt is over; a file manager that could not
    // be reached is no error the caller hears of.
    virtual QFuture<void> reveal(const QString& path) = 0;

    // How messages name where the file is shown: "Explorer" on Windows,
    // "your file manager" elsewhere.
    virtual QString placeName() const = 0;
};

}  // namespace orvella
