#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/services/DataType.h"

/// The authored defaults of the remote-configuration keys (data/remote-config/defaults.json), in the
/// order written. Keys registered in code are added in memory only.
class RemoteConfig_Scriptable {
public:
    std::vector<DataType> RemoteConfig_Keys;

    /// Adds an entry unless one with its key is there already.
    void AddKey(DataType entry);
    /// Reads the defaults file: {"keys": [{"key", "type", "value"}, ...]}. A value may be a string or
    /// JSON (an object or array becomes its compact text, a boolean "True"/"False", a number its text).
    /// A file that cannot be read is an error line and an empty asset.
    static std::shared_ptr<RemoteConfig_Scriptable> LoadFile(const std::string& path);
    /// The same from the text of such a file; false with `problem` set when it is not one.
    static bool Parse(const std::string& text, RemoteConfig_Scriptable& out, std::string& problem);
    /// The authored defaults file of this build.
    static std::string DefaultsPath();
};
