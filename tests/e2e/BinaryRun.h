// Runs the real liftshot binary (or another program, such as the browser build's runner)
// with arguments and collects its exit code, standard output lines and standard error lines.
#pragma once

#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace e2e {

struct BinaryRun {
    int exitCode = -1;
    std::vector<std::string> out; ///< standard output, line by line
    std::vector<std::string> err; ///< standard error, line by line

    /// The argument quoted for the shell.
    static std::string Quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }

    static std::vector<std::string> ReadLines(const std::filesystem::path& file) {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    static BinaryRun Of(const std::vector<std::string>& args) { return OfProgram(LIFTSHOT_BINARY, args); }

    static BinaryRun OfProgram(const std::string& program, const std::vector<std::string>& args) {
        testsupport::TempDir dir;
        std::string cmd = Quote(program);
        for (const std::string& a : args) cmd.append(" ").append(Quote(a));
        cmd += " >" + Quote((dir.Path() / "out").string()) + " 2>" + Quote((dir.Path() / "err").string());
        BinaryRun run;
        const int status = std::system(cmd.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadLines(dir.Path() / "out");
        run.err = ReadLines(dir.Path() / "err");
        return run;
    }
};

} // namespace e2e
