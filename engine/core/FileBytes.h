#pragma once
// Reading a whole file into memory in one go (data files, packed assets, scripts).

#include <optional>
#include <string>

namespace nitro {

// The bytes of the file at `path`, or nothing if it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::string& path);

}  // namespace nitro
