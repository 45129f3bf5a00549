/*
 * Guards a data folder with a non-blocking exclusive flock on a file inside it. The lock lives as
 * long as the open descriptor, which the returned object owns and its destructor closes. A refused
 * caller reads the process id stored in the file to name the holder.
 */
#include "platform/app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/app/BoundedFile.h"

namespace {
// The holder writes its process id into the file, so the refusal can say who holds the folder.
std::string Holder(const std::string& path) {
    std::string text, error;
    if (BoundedFile::Read(path, text, error, 32) != BoundedFile::Result::Read) return {};
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    // Text that is not all digits gives an empty string, and the message then leaves the process
    // out: "4312" is kept, "12a" is not.
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}
}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    const std::string path = folder + "/" + kFileName;
    // Opened without truncating, because the file may still hold the running copy's id.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // Owns the descriptor from here on, so the failure returns below close it too.
    std::unique_ptr<DataFolderLock> lock(new DataFolderLock(fd));
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            std::string holder = Holder(path);
            error = "another copy of the game" +
                    (holder.empty() ? std::string() : " (process " + holder + ")") +
                    " is using the data folder " + folder +
                    "; quit it first, or give this one another --data-dir";
        } else {
            error = "cannot lock the data folder " + folder + ": " + std::strerror(errno);
        }
        return nullptr;
    }
    // The old note is cut first: "87" written over "4312" would otherwise leave a stray "2" line
    // behind.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only a second copy's refusal reads this note; the lock holds without it.
    const bool noted =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    (void)noted;
    return lock;
}

DataFolderLock::~DataFolderLock() {
    ::close(fd);
}
