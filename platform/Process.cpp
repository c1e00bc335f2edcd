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
// the limit instead, and leaks of the library at its end are none of our business. A fault
// ends it as it would end it without the sanitizer, by its signal (a fault the sanitizer
// finds by SIGABRT), so that the caller can tell what happened without reading a report.
std::vector<std::string> LimitedEnvironment([[maybe_unused]] int megabytes)
{
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        env.emplace_back(*e);
#if defined(__SANITIZE_ADDRESS__)
    const std::string options = "detect_leaks=0:abort_on_error=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:"
                                "handle_sigill=0:hard_rss_limit_mb=" +
                                std::to_string(megabytes);
    for (const auto& [name, more] : {std::pair<std::string, std::string>{"ASAN_OPTIONS=", options},
                                     {"UBSAN_OPTIONS=", "abort_on_error=1"}}) {
        bool found = false;
        for (std::string& e : env)
            if (e.rfind(name, 0) == 0) {
                e += ":" + more;
                found = true;
            }
        if (!found)
            env.push_back(name + more);
    }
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

namespace {

// What is kept of a program's error output: its end, where it says why it stopped.
constexpr std::size_t kFehlerEnde = 64 * 1024;

} // namespace

LimitedProcess::LimitedProcess(const std::vector<std::string>& args, int seconds, int megabytes)
{
    if (args.empty() || args[0].empty() || seconds <= 0 || megabytes <= 0 || access(args[0].c_str(), X_OK) != 0)
        return;
    // Everything the child needs is made before the fork: after it, the child of a process
    // with threads may only make calls that are safe in a signal handler.
    std::vector<std::string> argStrings(args), envStrings = LimitedEnvironment(megabytes);
    std::vector<char*> argv = Pointers(argStrings), envp = Pointers(envStrings);
    const rlim_t cpu = static_cast<rlim_t>(seconds);
    const rlim_t memory = static_cast<rlim_t>(megabytes) << 20;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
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
        return;
    }
    pid_ = pid;
    out_ = out[0];
    err_ = err[0];
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
}

LimitedProcess::~LimitedProcess()
{
    if (pid_ > 0)
        Finish(true);
    Close();
}

void LimitedProcess::Close()
{
    for (int* fd : {&out_, &err_})
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
}

bool LimitedProcess::Poll(std::string* into)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        run_.timedOut = true;
        return false;
    }
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    const int ready = poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0)
        return errno == EINTR;
    char buffer[65536];
    for (pollfd& f : fds) {
        if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = read(f.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        int& fd = f.fd == out_ ? out_ : err_;
        if (n <= 0) {
            close(fd);
            fd = -1;
            continue;
        }
        if (&fd == &out_) {
            if (into)
                into->append(buffer, static_cast<std::size_t>(n));
        } else {
            run_.err.append(buffer, static_cast<std::size_t>(n));
            if (run_.err.size() > kFehlerEnde)
                run_.err.erase(0, run_.err.size() - kFehlerEnde);
        }
    }
    return true;
}

bool LimitedProcess::Read(std::string& into, std::size_t need)
{
    const std::size_t start = into.size();
    while (into.size() - start < need) {
        if (out_ < 0 || !Poll(&into))
            return into.size() - start >= need;
    }
    return true;
}

LimitedRun LimitedProcess::Finish(bool stop)
{
    if (pid_ <= 0)
        return run_;
    // The rest of the output is not wanted; the error output says why the program ended.
    while (!stop && (out_ >= 0 || err_ >= 0) && Poll(nullptr)) {
    }
    // Killed before its pipes close, so a stopped program is not ended by a broken pipe
    // first (it would then look like one that failed on its own).
    if (stop)
        kill(pid_, SIGKILL);
    Close();
    // A program that closed its output may still run: it has until the deadline to end.
    while (!stop && !run_.timedOut) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            run_.status = StatusOf(status);
            pid_ = -1;
            return run_;
        }
        if (done < 0 && errno != EINTR) {
            pid_ = -1;
            return run_;
        }
        if (std::chrono::steady_clock::now() >= deadline_)
            run_.timedOut = true;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid_, SIGKILL);
    run_.status = WaitFor(pid_);
    pid_ = -1;
    return run_;
}

LimitedRun RunLimited(const std::vector<std::string>& args, int seconds, int megabytes, std::size_t maxOutput)
{
    LimitedProcess program(args, seconds, megabytes);
    if (!program.Started())
        return LimitedRun();
    std::string out;
    const bool tooLong = program.Read(out, maxOutput + 1);
    LimitedRun run = program.Finish(tooLong);
    run.outputTooLong = tooLong;
    if (tooLong)
        out.resize(maxOutput);
    run.out = std::move(out);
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
