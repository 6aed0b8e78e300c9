#pragma once

// The one-studio link on Windows (StudioInstanceLink): a named pipe
// "\\.\pipe\<key>-<user SID>" that only the user can open, local clients
// only. Creating its first instance is the claim (FILE_FLAG_FIRST_PIPE_INSTANCE
// fails while another studio holds the name), so there is no lock and nothing
// stale: the name goes with the process that made it.
//
// The first studio serves the pipe on a thread of its own, one client at a
// time: it reads one message (instance_message), answers with one byte, waits
// briefly for the client to hang up, and calls `receive` on that thread. A
// client that sends something else or stalls for kClientTimeoutMs is
// dropped. A later start that finds the name taken sends its message; a
// studio that is starting and not serving yet is tried again for the
// patience given.

#include <string>
#include <thread>

#include "host/studio_instance_link.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace orvella {

class Win32InstanceLink final : public StudioInstanceLink {
public:
    static constexpr DWORD kPatienceMs = 4000;
    static constexpr DWORD kClientTimeoutMs = 5000;

    // `pipeName` is the full name (pipeNameFor).
    explicit Win32InstanceLink(std::wstring pipeName, DWORD patienceMs = kPatienceMs);
    ~Win32InstanceLink() override;
    Win32InstanceLink(const Win32InstanceLink&) = delete;
    Win32InstanceLink& operator=(const Win32InstanceLink&) = delete;

    Claim claim(const std::vector<std::string>& arguments, Receiver receive) override;

    // "\\.\pipe\" + key + "-" + the current user's SID; empty when the SID
    // cannot be read.
    static std::wstring pipeNameFor(const std::wstring& key);

private:
    HANDLE createFirstInstance() const;
    bool handOver(const std::string& message) const;
    void serve(HANDLE pipe);
    void serveClient(HANDLE pipe, HANDLE io);

    std::wstring name_;
    DWORD patienceMs_;
    HANDLE stop_;
    Receiver receive_;
    std::thread server_;
};

}  // namespace orvella

#endif
