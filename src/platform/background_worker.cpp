/*
 * Runs posted jobs one at a time, in order, on a thread that ends when the queue is empty and is
 * started again by a later post. mutex_ guards the queue, the thread and running_, but is released
 * while a job runs on that thread, so a job may post another.
 */
#include "platform/background_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace tizzo {

namespace {

class Worker {
public:
    // Joins without holding the lock, because run() needs the mutex to fetch its remaining jobs
    // and to finish.
    ~Worker() {
        std::thread t;
        {
            std::lock_guard lock(mutex_);
            t = std::move(thread_);
        }
        if (t.joinable()) t.join();
    }

    void post(std::function<void()> job) {
        std::unique_lock lock(mutex_);
        jobs_.push_back(std::move(job));
        if (running_) return;
        // The last thread has left, or is about to: it holds no job and no lock.
        if (thread_.joinable()) thread_.join();
        try {
            thread_ = std::thread([this] { run(); });
            running_ = true;
        } catch (const std::system_error&) {
            // With running_ false the queue was empty before this post, so the last job is the one
            // just added. It runs unlocked so that it may post too.
            auto now = std::move(jobs_.back());
            jobs_.pop_back();
            lock.unlock();
            now();
        }
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        while (!jobs_.empty()) {
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
        // Cleared under the same lock that saw the queue empty: a post is either picked up by the
        // loop or starts a new thread.
        running_ = false;
    }

    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    std::thread thread_;
    bool running_ = false;
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace

void runInBackground(std::function<void()> job) {
    worker().post(std::move(job));
}

}  // namespace tizzo
