#pragma once
// Shared by the RTF report tests: a temporary folder per test and readers of what was written.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace rtftest {

inline std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Braces of the RTF groups balance and never close more than was opened; escaped braces
// and backslashes do not count.
inline ::testing::AssertionResult GroupsBalanced(const std::string& rtf)
{
    int tiefe = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        char c = rtf[i];
        if (c == '\\') {
            ++i; // the next character is escaped or starts a control word
            continue;
        }
        if (c == '{') ++tiefe;
        if (c == '}' && --tiefe < 0) return ::testing::AssertionFailure() << "group closed too early at " << i;
    }
    if (tiefe != 0) return ::testing::AssertionFailure() << tiefe << " groups left open";
    return ::testing::AssertionSuccess();
}

inline int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
    return n;
}

inline std::string FindeProgramm(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    for (size_t anfang = 0; anfang <= p.size();) {
        size_t ende = p.find(':', anfang);
        if (ende == std::string::npos) ende = p.size();
        std::filesystem::path kandidat = std::filesystem::path(p.substr(anfang, ende - anfang)) / name;
        if (access(kandidat.c_str(), X_OK) == 0) return kandidat.string();
        anfang = ende + 1;
    }
    return {};
}

// Runs a program from its argument vector in a process group of its own, output to log;
// after the timeout the whole group is killed. The exit code, or -1 on timeout or failure.
inline int Starte(const std::vector<std::string>& argumente, const std::filesystem::path& log, std::chrono::seconds timeout)
{
    std::vector<char*> argv;
    for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&aktionen, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &aktionen, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return -1;
    auto bis = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (true) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() > bis) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(-pid, SIGKILL); // helpers the suite may have left behind in its group
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text of an RTF file as a word processor lays it out: converted to PDF by a headless
// office suite, then to UTF-8 text with its page breaks ('\f'). Empty with a reason in
// `warum` when the tools are missing (the test skips) or fail (the test fails).
inline std::string AlsPdfText(const std::filesystem::path& rtf, std::string& warum, bool& fehlt)
{
    fehlt = false;
    std::string soffice = FindeProgramm("soffice");
    std::string pdftotext = FindeProgramm("pdftotext");
    if (soffice.empty() || pdftotext.empty()) {
        fehlt = true;
        warum = "soffice (libreoffice-writer-nogui) or pdftotext (poppler-utils) is not installed; scripts/setup installs them";
        return {};
    }
    std::filesystem::path dir = rtf.parent_path();
    std::filesystem::path profil = dir / "office-profil";
    std::filesystem::path log = dir / "konvertierung.log";
    int rc = Starte({soffice, "-env:UserInstallation=file://" + profil.string(), "--headless", "--norestore",
                     "--convert-to", "pdf", "--outdir", dir.string(), rtf.string()},
                    log, std::chrono::seconds(180));
    std::filesystem::path pdf = rtf;
    pdf.replace_extension(".pdf");
    if (rc != 0 || !std::filesystem::exists(pdf)) {
        warum = ReadAll(log);
        return {};
    }
    std::filesystem::path txt = rtf;
    txt.replace_extension(".txt");
    if (Starte({pdftotext, "-enc", "UTF-8", pdf.string(), txt.string()}, log, std::chrono::seconds(60)) != 0) {
        warum = ReadAll(log);
        return {};
    }
    return ReadAll(txt);
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-rtf-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

} // namespace rtftest
