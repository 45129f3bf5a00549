#pragma once
#include <memory>
#include <string>

/// One running copy per data folder: an exclusive lock on `<folder>/offline-shooter.lock`, held until
/// this object goes away. The kernel drops the lock when the process ends in any way (a crash or a
/// kill included), so a stale lock file never blocks the next start.
class DataFolderLock {
public:
    /// The lock file's name inside the data folder.
    static constexpr const char* kFileName = "offline-shooter.lock";

    /// Takes the folder's lock without waiting; nullptr with `error` set when another process holds it
    /// (the message names the folder and that process) or the lock file cannot be made.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string& error);
    /// Releases the lock; the file stays (removing it could race with a copy starting now).
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd(fd) {}
    int fd;
};
