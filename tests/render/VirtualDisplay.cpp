/*
 * Looks for an Xvfb program, runs it as a child process and points this process's environment at
 * it. The outcome is kept in the variables below, so later calls return the same name, or an empty
 * one with the reason beside it. Stop runs at exit and ends the child.
 */
#include "VirtualDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

// Zero means no server is running.
pid_t server = 0;
std::string display, why;
bool tried = false;

std::string FindXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::string path = std::string(dir) + "/Xvfb";
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

}  // namespace

const std::string& VirtualDisplay::Get() {
    if (tried) return display;
    // Set before the work, so a failed attempt is remembered and not repeated.
    tried = true;
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) {
        why = "Xvfb is not installed (scripts/setup installs the xvfb package)";
        return display;
    }
    // A display number nobody holds: no lock file and no socket.
    for (int n = 140 + static_cast<int>(getpid() % 200); n < 1000; ++n) {
        // The search starts between 140 and 339 depending on the process id, so test programs
        // running side by side tend to try different numbers.
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::filesystem::exists(lock) || std::filesystem::exists(sock)) continue;
        const std::string name = ":" + std::to_string(n);
        const pid_t pid = fork();
        if (pid == 0) {
            std::freopen("/dev/null", "w", stderr);
            std::freopen("/dev/null", "w", stdout);
            execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                  "-noreset", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the exit handlers copied from the parent.
            _exit(127);
        }
        if (pid < 0) break;
        // The socket's appearance means the server is up. The wait lasts about 3 seconds at most,
        // 100 rounds of 30 ms.
        for (int i = 0; i < 100 && !std::filesystem::exists(sock); ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // it gave up (display taken meanwhile)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        if (!std::filesystem::exists(sock)) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            continue;
        }
        server = pid;
        display = name;
        // Must happen before SDL or GL starts, since they read these variables then.
        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::atexit(&VirtualDisplay::Stop);
        return display;
    }
    why = "Xvfb would not start on any free display";
    return display;
}

const std::string& VirtualDisplay::reason() {
    return why;
}

void VirtualDisplay::Stop() {
    // The check matters because kill with pid 0 would signal this whole process group.
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        server = 0;
    }
}

// The system's GL, X and SDL libraries keep allocations until exit on purpose; the leak checker of the
// sanitizer build is told so, and still checks everything of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libGLX\nleak:libGL.so\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\n"
           "leak:libX11\nleak:libxcb\nleak:libSDL2\nleak:libdbus\nleak:libglapi\nleak:libdrm\n";
}
