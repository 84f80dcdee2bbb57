#include "core/FileBytes.h"

#include <cstdio>
#include <memory>

namespace nitro {

std::optional<std::string> readFileBytes(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) return std::nullopt;
    std::string bytes;
    // The size is a hint: a file that grows or shrinks meanwhile is read to its end all the same.
    if (std::fseek(f.get(), 0, SEEK_END) == 0) {
        long size = std::ftell(f.get());
        if (size > 0) bytes.reserve(static_cast<size_t>(size));
        std::rewind(f.get());
    }
    char chunk[1 << 16];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) bytes.append(chunk, n);
    if (std::ferror(f.get())) return std::nullopt;
    return bytes;
}

}  // namespace nitro
