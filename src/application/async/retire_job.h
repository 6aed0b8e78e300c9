#pragma once

// How an owner lets go of a RunningJob it holds: one way for every owner, so
// none deletes a job from inside the job's own signal or leaves one running
// with nobody to delete it.
//
// retireJob(std::move(job_), this) stops everything `listener` hears from the
// job (all its connections to `listener` go), then
//   cancel    cancels the job: it stops at once and ends as its kind says;
//   handOff   lets it run on to its end, unheard (a publish that should still
//             reach its destinations after its panel moved on);
// and deletes the job from the event loop once it has ended (at once when it
// has ended already). It may be called from inside any of the job's own
// signals, `finished()` included; retiring no job does nothing.

#include <memory>

#include "application/async/running_job.h"

class QObject;

namespace orvella {

enum class JobRetirement { cancel, handOff };

void retireJob(std::unique_ptr<RunningJob> job, const QObject* listener,
               JobRetirement how = JobRetirement::cancel);

}  // namespace orvella
