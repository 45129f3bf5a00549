#pragma once
#include <optional>
#include <string>

/// True when the store file or one of its -wal/-shm companions exists.
bool PrefsFilesExist(const std::string& path);

/// Moves an unreadable store file and its -wal/-shm companions to `<path>.corrupt-<n>` (companions keep
/// their suffix, so the moved copy still opens whole), n being the first number none of the three uses.
/// Returns the new path of the store file, or nothing with `error` filled.
std::optional<std::string> MovePrefsFilesAside(const std::string& path, std::string& error);
