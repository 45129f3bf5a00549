/*
 * Reads facts about the machine from Linux's /proc and /sys, the file system and the thread
 * library, and publishes them as the static fields of Device. Each reader takes a fallback and
 * returns it when its source is missing or unreadable. Host gathers the readings once, and both
 * the field initialisers and Reset copy from that one result. Graphics values are fixed constants
 * instead.
 */
#include "platform/device/Device.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/StaticReset.h"

namespace {

struct HostFacts {
    int memory = 4096;
    int freeMemory = 2048;
    int frequency = 2000;
    int cores = 4;
    std::string model = "Desktop";
    std::int64_t freeStorage = 16384;
};

// A "Key: value kB" line of /proc/meminfo, in MB.
int MeminfoMB(const std::string& key, int fallback) {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        // The colon is part of the match, so a longer key that merely begins with the same letters
        // is passed over. "MemTotal:  16384000 kB" gives 16384000 / 1024 = 16000.
        if (line.rfind(key + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(key.size() + 1));
        long long kb = 0;
        if (fields >> kb) return static_cast<int>(kb / 1024);
    }
    return fallback;
}

// The fastest core's nominal frequency; "cpu MHz" lines when no cpufreq folder exists (virtual hosts).
int ProcessorMHz(int fallback) {
    std::ifstream maxFreq("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long khz = 0;
    if (maxFreq >> khz && khz > 0) return static_cast<int>(khz / 1000);
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    double best = 0.0;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Keeps the highest of all cores' values. atof gives 0 for text that is no number, so such
        // lines never win, and if none wins the fallback is returned.
        best = std::max(best, std::atof(line.c_str() + colon + 1));
    }
    return best > 0.0 ? static_cast<int>(best) : fallback;
}

std::string Model(const std::string& fallback) {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (std::getline(in, name) && !name.empty()) return name;
    return fallback;
}

std::int64_t FreeStorageMB(std::int64_t fallback) {
    struct statvfs info {};
    if (statvfs(".", &info) != 0) return fallback;
    // Blocks open to unprivileged users times the block unit; both are widened to 64 bits before
    // multiplying so that large disks don't overflow. 5242880 blocks of 4096 bytes give 20480 MB.
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize) /
           (1024 * 1024);
}

// The function-local static is built on the first call, so the field initialisers below can use it
// during static initialisation, whatever the order.
const HostFacts& Host() {
    static const HostFacts facts = [] {
        HostFacts host;
        host.memory = MeminfoMB("MemTotal", host.memory);
        host.freeMemory = MeminfoMB("MemAvailable", host.freeMemory);
        host.frequency = ProcessorMHz(host.frequency);
        // hardware_concurrency may return 0 when the count is unknown; at least one core is
        // reported.
        host.cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        host.model = Model(host.model);
        host.freeStorage = FreeStorageMB(host.freeStorage);
        return host;
    }();
    return facts;
}

// A desktop's graphics facts need a drawing context to ask; a mid-range desktop card stands in.
constexpr int kHostGraphicsMemory = 2048;
constexpr int kHostShaderLevel = 50;

[[maybe_unused]] const bool kRegistered = (StaticReset::Register("Device", &Device::Reset), true);

}  // namespace

// The host's facts from the start, so a run without a profile still sees a whole device.
int Device::systemMemorySize = Host().memory;
int Device::graphicsMemorySize = kHostGraphicsMemory;
int Device::graphicsShaderLevel = kHostShaderLevel;
int Device::processorFrequency = Host().frequency;
int Device::processorCount = Host().cores;
std::string Device::deviceModel = Host().model;
int Device::freeMemory = Host().freeMemory;
std::int64_t Device::freeStorage = Host().freeStorage;

void Device::Reset() {
    const HostFacts& host = Host();
    systemMemorySize = host.memory;
    freeMemory = host.freeMemory;
    processorFrequency = host.frequency;
    processorCount = host.cores;
    deviceModel = host.model;
    freeStorage = host.freeStorage;
    graphicsMemorySize = kHostGraphicsMemory;
    graphicsShaderLevel = kHostShaderLevel;
}
