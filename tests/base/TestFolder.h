#pragma once
// A fresh folder per test for the files it writes, and environment settings that are undone.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

class TestFolder {
public:
    TestFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("kalvena-base-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder()
    {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }

    void SetEnv(const std::string& name, const char* value)
    {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

    // A program of the test's own: a shell script in the folder.
    void Program(const std::string& name, const std::string& body)
    {
        Write(*this / name, "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(*this / name, std::filesystem::perms::owner_all);
    }
    // The folder as the whole PATH: what the machine has installed is neither found nor started.
    void OwnPathOnly() { SetEnv("PATH", str().c_str()); }

    static std::string Read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& file, const std::string& content)
    {
        std::ofstream out(file, std::ios::binary);
        out << content;
    }

private:
    std::filesystem::path path_;
    std::map<std::string, std::optional<std::string>> saved_;
};
