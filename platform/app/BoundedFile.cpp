#include "platform/app/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string TooLarge(std::size_t limit) {
    return "it is larger than " + BoundedFile::DescribeSize(limit);
}
}  // namespace

BoundedFile::Result BoundedFile::Read(const std::string& path, std::string& text, std::string& error,
                                      std::size_t limit) {
    text.clear();
    // Non-blocking, so that opening a FIFO with no writer returns at once; the checks below use the
    // opened file itself, so it cannot be swapped between the check and the read.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        if (errno == ENOENT) return Result::Missing;
        error = std::string("it cannot be opened: ") + std::strerror(errno);
        return Result::Refused;
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "it is not a regular file";
        return Result::Refused;
    }
    if (static_cast<unsigned long long>(status.st_size) > limit) {
        error = TooLarge(limit);
        return Result::Refused;
    }
    // The size may be stale (a file still growing, or one the kernel reports as empty): read at most
    // one byte past the limit to tell.
    text.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            if (text.size() > limit) {
                text.clear();
                error = TooLarge(limit);
                return Result::Refused;
            }
            text.resize(std::min(limit + 1, text.size() * 2 + 4096));
        }
        ssize_t got = ::read(file.fd, text.data() + used, text.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            text.clear();
            error = std::string("it cannot be read: ") + std::strerror(errno);
            return Result::Refused;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (used > limit) {
        text.clear();
        error = TooLarge(limit);
        return Result::Refused;
    }
    text.resize(used);
    return Result::Read;
}

bool BoundedFile::ReadExisting(const std::string& path, std::string& text, std::string& error,
                               std::size_t limit) {
    Result result = Read(path, text, error, limit);
    if (result == Result::Missing) error = "there is no such file";
    return result == Result::Read;
}

std::string BoundedFile::DescribeSize(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}
