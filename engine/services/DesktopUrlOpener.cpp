#include "services/DesktopUrlOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Log.h"

extern char** environ;

namespace nitro {

namespace {

// The opener's full path from PATH, looked up before forking: between fork and exec the child
// of a threaded process may only make async-signal-safe calls.
std::string findOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

}  // namespace

bool DesktopUrlOpener::open(const std::string& url) {
    std::string program = findOnPath("xdg-open");
    if (program.empty()) {
        Log::warning("open url: no xdg-open on PATH; not opened");
        return false;
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                            nullptr};
    // Two forks: the middle child exits at once and is reaped here, so the opener runs on
    // without being waited for and never becomes a zombie of the game.
    pid_t child = fork();
    if (child < 0) {
        Log::warning("open url: cannot start xdg-open");
        return false;
    }
    if (child == 0) {
        pid_t opener = fork();
        if (opener == 0) {
            int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, STDIN_FILENO);
                dup2(null, STDOUT_FILENO);
            }
            execve(argv[0], argv.data(), environ);
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::warning("open url: cannot start xdg-open");
        return false;
    }
    return true;
}

}  // namespace nitro
