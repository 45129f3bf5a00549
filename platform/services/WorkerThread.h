#pragma once
#include <functional>

/// Runs `work` on a thread of its own and waits for it, as an SDK that answers from its own thread does;
/// waiting keeps a run on the simulated clock exact. What `work` hands the game must reach the main thread
/// through a queue, never by touching game state.
void RunOnWorkerThread(const std::function<void()>& work);
