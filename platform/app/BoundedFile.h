#pragma once
#include <cstddef>
#include <string>

/// Reads a file that comes from outside the build (the data folder, a flag, an authored-data folder an
/// environment variable points at) whole, and only when it is a regular file of a bounded size: a FIFO,
/// a device, a folder or an oversized file is refused without being read, so no such file can hang,
/// flood or stall the game.
class BoundedFile {
public:
    /// How a read ended.
    enum class Result { Read, Missing, Refused };

    /// The most bytes a file read from outside may hold unless its reader allows more (1 MiB).
    static constexpr std::size_t kDefaultLimit = std::size_t{1} << 20;

    /// Reads `path` into `text`. Missing: there is no such file. Refused (with `error` saying why): it is
    /// not a regular file, holds more than `limit` bytes, or cannot be read.
    static Result Read(const std::string& path, std::string& text, std::string& error,
                       std::size_t limit = kDefaultLimit);
    /// The same, with a missing file one more reason in `error`; true when the file was read.
    static bool ReadExisting(const std::string& path, std::string& text, std::string& error,
                             std::size_t limit = kDefaultLimit);
    /// "1 MiB", "512 KiB" or "300 bytes": a limit as the warnings name it.
    static std::string DescribeSize(std::size_t bytes);
};
