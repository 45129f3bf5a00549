/*
 * Holds one atomic thread id, set during static initialisation and overwritten by a claim, and
 * ends the program with a message when a check finds another thread calling.
 */
#include "platform/core/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
}

void MainThread::Claim() {
    mainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

bool MainThread::IsCurrent() {
    return mainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void MainThread::Fail(const char* entry) {
    // Not through the log: its sinks belong to the main thread too.
    std::fprintf(stderr, "%s called off the main thread: game objects are only touched on the main thread\n",
                 entry);
    // abort() need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}
