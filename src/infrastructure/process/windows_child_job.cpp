/*
 * Wraps a job object whose closing ends its members. If creating or configuring it fails, job_
 * stays null, and add() then returns false.
 */
#include "infrastructure/process/windows_child_job.h"

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace orvella {

WindowsChildJob::WindowsChildJob() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) {
        return;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    // Without this limit, closing the handle would leave the members running, so a job that
    // refuses it is discarded.
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits))) {
        CloseHandle(job);
        return;
    }
    job_ = job;
}

WindowsChildJob::~WindowsChildJob() {
    if (job_ != nullptr) {
        CloseHandle(static_cast<HANDLE>(job_));
    }
}

bool WindowsChildJob::add(unsigned long processId) {
    if (job_ == nullptr) {
        return false;
    }
    // These are the two access rights AssignProcessToJobObject requires. The handle can be closed
    // afterwards because membership does not depend on it.
    HANDLE process = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, processId);
    if (process == nullptr) {
        return false;
    }
    const bool added = AssignProcessToJobObject(static_cast<HANDLE>(job_), process) != 0;
    CloseHandle(process);
    return added;
}

}  // namespace orvella

#endif
