#include "platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// Exit code, 128 + the number of the signal that ended it, or -1.
int StatusOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return StatusOf(status);
}

} // namespace

int StartProcess(const std::vector<std::string>& args, bool wait)
{
    if (args.empty() || args[0].empty())
        return -1;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawnp reports a failed exec (program missing, not executable) as its result.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    if (wait)
        return WaitFor(pid);
    // Nobody waits for a program started this way; reap it so it leaves no zombie.
    std::thread([pid] { WaitFor(pid); }).detach();
    return 0;
}

namespace {

// The environment of a program run with limits. Under AddressSanitizer (the sanitizer
// build) its shadow memory does not go with a limit of address space: the sanitizer keeps
// the limit instead, and leaks of the library at its end are none of our business.
std::vector<std::string> LimitedEnvironment([[maybe_unused]] int megabytes)
{
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        env.emplace_back(*e);
#if defined(__SANITIZE_ADDRESS__)
    const std::string options = "detect_leaks=0:hard_rss_limit_mb=" + std::to_string(megabytes);
    bool found = false;
    for (std::string& e : env)
        if (e.rfind("ASAN_OPTIONS=", 0) == 0) {
            e += ":" + options;
            found = true;
        }
    if (!found)
        env.push_back("ASAN_OPTIONS=" + options);
#endif
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

} // namespace

LimitedRun RunLimited(const std::vector<std::string>& args, int seconds, int megabytes, std::size_t maxOutput)
{
    LimitedRun run;
    if (args.empty() || args[0].empty() || seconds <= 0 || megabytes <= 0 || access(args[0].c_str(), X_OK) != 0)
        return run;
    // Everything the child needs is made before the fork: after it, the child of a process
    // with threads may only make calls that are safe in a signal handler.
    std::vector<std::string> argStrings(args), envStrings = LimitedEnvironment(megabytes);
    std::vector<char*> argv = Pointers(argStrings), envp = Pointers(envStrings);
    const rlim_t cpu = static_cast<rlim_t>(seconds);
    const rlim_t memory = static_cast<rlim_t>(megabytes) << 20;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return run;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t pid = fork();
    if (pid == 0) {
        if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0)
            _exit(127);
        close_range(3, ~0U, 0);
        const rlimit time{cpu, cpu + 1}, noCore{0, 0};
        setrlimit(RLIMIT_CPU, &time);
        setrlimit(RLIMIT_CORE, &noCore);
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit space{memory, memory};
        setrlimit(RLIMIT_AS, &space);
#else
        (void)memory;
#endif
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (nothing >= 0)
        close(nothing);
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        close(out[0]);
        close(err[0]);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int offen = 2;
    char buffer[65536];
    while (offen > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            break;
        }
        const int ready = poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            break;
        for (pollfd& f : fds) {
            if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = read(f.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                close(f.fd);
                f.fd = -1;
                --offen;
                continue;
            }
            std::string& into = f.fd == out[0] ? run.out : run.err;
            const std::size_t cap = f.fd == out[0] ? maxOutput : 4096;
            const std::size_t take = std::min(static_cast<std::size_t>(n), cap - std::min(cap, into.size()));
            into.append(buffer, take);
            if (f.fd == out[0] && take < static_cast<std::size_t>(n))
                run.outputTooLong = true;
        }
        if (run.outputTooLong)
            break;
    }
    for (pollfd& f : fds)
        if (f.fd >= 0)
            close(f.fd);
    // A program that closed its output may still run: it has until the deadline to end.
    while (!run.timedOut && !run.outputTooLong) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            run.status = StatusOf(status);
            return run;
        }
        if (done < 0 && errno != EINTR)
            return run;
        if (std::chrono::steady_clock::now() >= deadline)
            run.timedOut = true;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGKILL);
    run.status = WaitFor(pid);
    return run;
}

std::vector<std::string> SplitCommandLine(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::string ModulePath()
{
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, static_cast<size_t>(n));
}

} // namespace platform
