#pragma once

/// Counts heap allocations through the sanitizer's malloc hooks (only in sanitized builds, where the
/// tests' own operator new is not in place): Start, the work, Stop.
namespace SanitizerAllocations {
/// Puts the hooks in once; false when the sanitizer refused them.
bool InstallHooks();
void Start();
/// Stops counting and answers how many allocations were made since Start.
int Stop();
}  // namespace SanitizerAllocations
