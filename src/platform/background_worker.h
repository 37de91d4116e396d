#pragma once

#include <functional>

namespace tizzo {

// One thread for the process's background work, made when work comes and gone when there
// is none: a second job queues behind the first instead of creating a thread of its own,
// which would wait for the dynamic loader's locks while the first opens a library.
// Without a thread to be had the job runs here and now. At exit the thread has finished
// every job that was posted.
void runInBackground(std::function<void()> job);

}  // namespace tizzo
