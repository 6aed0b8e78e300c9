#pragma once

// One studio per person, as the host's main() uses it: before the window is
// built, claim() either makes this process the user's studio or hands its
// command line to the studio that runs and tells main() to end with 0.
//
// The link is keyed by the data folder (instanceKey): one studio per library,
// which for a user is one studio (tests and people who point APPDATA
// elsewhere get their own). Its form is the platform's (linkForThisUser).
// What later starts ask for arrives as requested() from the event loop.

#include <memory>

#include <QObject>
#include <QStringList>

#include "host/studio_instance_link.h"

namespace orvella {

class SingleStudio : public QObject {
    Q_OBJECT

public:
    explicit SingleStudio(std::unique_ptr<StudioInstanceLink> link, QObject* parent = nullptr);
    ~SingleStudio() override;

    // A local socket in the runtime folder on Linux, a named pipe on Windows.
    static std::unique_ptr<StudioInstanceLink> linkForThisUser();
    // "orvella-" and 16 hex digits of the data folder path's SHA-256.
    static QString instanceKey(const QString& dataFolder);

    StudioInstanceLink::Claim claim(const QStringList& arguments);

    // The command line as the running studio needs it: file arguments made
    // absolute against `workingDirectory` (the running studio has its own) and
    // "file:" addresses as paths; options and "--" as they are.
    static QStringList absoluteArguments(const QStringList& arguments,
                                         const QString& workingDirectory);

signals:
    void requested(const QStringList& arguments);

private:
    std::unique_ptr<StudioInstanceLink> link_;
};

}  // namespace orvella
