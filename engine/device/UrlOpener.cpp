#include "engine/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {

// Hands the URL to the desktop's opener as one argv entry (no shell sees it)
// and reaps the child in the background so it leaves no zombie.
void openInBrowser(const std::string& url) {
    std::string program = "xdg-open";
    std::array<char*, 3> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); rc != 0) {
        Log::error("openURL: cannot start xdg-open (error " + std::to_string(rc) + ")");
        return;
    }
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
}

} // namespace engine
