/*
 * Starts one thread per non-empty function and joins it before returning.
 */
#include "platform/services/WorkerThread.h"

#include <thread>

void RunOnWorkerThread(const std::function<void()>& work) {
    if (!work) return;
    std::thread(work).join();
}
