#pragma once
// Runs a program as a child process with a given environment, its standard output and
// error captured, and a time limit after which it is killed. For tests of the built
// programs' command line and start-up.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

struct ProgramRun {
    int exitStatus = -1;  // -1 when the program did not exit normally (killed, crashed)
    bool timedOut = false;
    std::string out, err;
};

namespace run_program_detail {
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace run_program_detail

// Runs argv[0] with arguments argv[1..] and exactly the environment `env` ("NAME=value"
// entries), in `workDir`; kills it after `limit`.
inline ProgramRun runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                             const std::filesystem::path& workDir,
                             std::chrono::seconds limit = std::chrono::seconds(20)) {
    namespace fs = std::filesystem;
    const fs::path outFile = workDir / ".run-stdout", errFile = workDir / ".run-stderr";
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::chdir(workDir.c_str()) != 0) ::_exit(126);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ProgramRun run;
    if (pid < 0) return run;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!run.timedOut && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.out = run_program_detail::slurp(outFile);
    run.err = run_program_detail::slurp(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return run;
}
