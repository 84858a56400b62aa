/*
 * Runs other programs directly, without a shell, and finds them through PATH. Both runProgram and
 * startProgram go through spawn, which resolves the name and sets up the child's standard streams.
 * runProgram collects the output through a pipe until it ends or the deadline passes, then reaps
 * the child. startProgram returns at once and leaves the reaping to a detached thread.
 */
#include "platform/device/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

extern char** environ;

namespace zv {

namespace {

// The pointers borrow from the strings in argv, which must outlive the result and stay unchanged.
// The closing null marks the end of the list for posix_spawn.
std::vector<char*> argvOf(const std::vector<std::string>& argv) {
    std::vector<char*> v;
    v.reserve(argv.size() + 1);
    for (const auto& a : argv) v.push_back(const_cast<char*>(a.c_str()));
    v.push_back(nullptr);
    return v;
}

bool isExecutableFile(const std::string& path) {
    // Directories usually carry the execute bit too, so access alone would accept them.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Standard input and error of a child go to /dev/null; standard output to `outFd` (or /dev/null).
bool spawn(const std::vector<std::string>& argv, int outFd, pid_t& pid) {
    if (argv.empty()) return false;
    const auto program = findProgram(argv.front());
    if (!program) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto args = argvOf(argv);
    // The resolved path selects the file, while the child still sees the name as the caller wrote
    // it in argv[0].
    const int rc = posix_spawn(&pid, program->c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0;
}

}  // namespace

std::optional<std::string> findProgram(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (isExecutableFile(name)) return name;
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (true) {
        const auto colon = rest.find(':');
        // Without a further colon, substr takes all that is left. A PATH of "/a::/b" tries /a,
        // then the current directory, then /b.
        const std::filesystem::path dir(rest.substr(0, colon));  // an empty entry means "here"
        const std::string candidate = ((dir.empty() ? std::filesystem::path(".") : dir) / name).string();
        if (isExecutableFile(candidate)) return candidate;
        if (colon == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(colon + 1);
    }
}

std::optional<ProgramResult> runProgram(const std::vector<std::string>& argv,
                                        std::chrono::milliseconds timeout) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 makes as
    // its standard output does not carry the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    pid_t pid = -1;
    if (!spawn(argv, fds[1], pid)) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    ::close(fds[1]);

    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool timedOut = false;
    char buffer[4096];
    while (true) {
        // Recomputed on each pass, so the timeout covers the whole reading and not each wait. Less
        // than one millisecond left truncates to 0 and counts as timed out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            timedOut = r == 0;
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // End of file comes only when no process holds the write end, which is why the parent
        // closed its own copy before this loop.
        if (n <= 0) break;  // the program closed its output
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    // The child has not been reaped yet, so its pid cannot have passed to another process.
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A timeout or death by a signal gives -1, with the output read so far kept; an empty optional
    // means the program was not started.
    result.exitCode = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// True means only that the program started; its exit status is dropped.
bool startProgram(const std::vector<std::string>& argv) {
    pid_t pid = -1;
    if (!spawn(argv, -1, pid)) return false;
    // Reaped in the background so that no finished composer lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace zv
