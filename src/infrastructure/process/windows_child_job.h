#pragma once

// Windows: a job object that ends its member processes when this process
// ends, however it ends. Qt-free, so the mingw cross-check compiles it.
//
// The job is made with JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE and its only handle
// is ours: when this process exits or crashes, the system closes the handle
// and terminates every member. Destroying the object closes it too, so it
// must live as long as the children it holds should. A child is added just
// after it was created; it cannot be added before it exists without starting
// it suspended, which QProcess does not offer, so a crash in between leaves
// that one child free.

#ifdef _WIN32

namespace orvella {

class WindowsChildJob {
public:
    WindowsChildJob();
    // Members still running end now.
    ~WindowsChildJob();
    WindowsChildJob(const WindowsChildJob&) = delete;
    WindowsChildJob& operator=(const WindowsChildJob&) = delete;

    // Adds the process `processId`; false when it could not be added (it
    // then outlives this process).
    bool add(unsigned long processId);

private:
    void* job_ = nullptr;  // a HANDLE; null when the job could not be made
};

}  // namespace orvella

#endif
