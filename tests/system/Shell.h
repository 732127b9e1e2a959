#pragma once

// Running Debian's own tools from a test: the sqlite3 shell, ogr2ogr and the demo.

#include "support/TestDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>

/// The text as one word of the shell.
inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

/// Runs a shell command and gives its exit status and what it wrote to standard output.
inline std::pair<int, std::string> RunShell(const std::string& command)
{
    const auto output = ScratchFolder() / "output.txt";
    const int status = std::system((command + " > " + Quoted(output.string()) + " 2>&1").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(output)};
}
