// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace poteri::cli {

// What a run of the program left behind.
struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

// How the program is started, beyond its arguments.
struct Launch {
  std::string input = {};
  // Where standard output goes instead of a file the test reads back, such
  // as /dev/full; with closeOutput, the program starts without it.
  std::optional<std::string> output = std::nullopt;
  bool closeOutput = false;
  // Environment variables taken away, then set ("NAME=value").
  std::vector<std::string> unset = {};
  std::vector<std::string> set = {};
  // The largest file the program may write, in bytes; 0 for no limit.
  rlim_t fileSizeLimit = 0;
  std::string program = POTERI_EXECUTABLE;
};

inline std::string Slurp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The file a run's standard input is read from, while it runs.
inline std::string InputFile() {
  return testing::TempDir() + "poteri_cli_" + std::to_string(getpid()) + ".in";
}

// Runs the program with the arguments as a shell would, standard input from
// the launch's text.
inline Ran RunCommand(const std::vector<std::string>& args, const Launch& launch) {
  const std::string base = testing::TempDir() + "poteri_cli_" + std::to_string(getpid());
  const std::string in = InputFile(), out = base + ".out", err = base + ".err";
  std::ofstream(in, std::ios::binary) << launch.input;
  std::ofstream(out, std::ios::binary).close();

  std::vector<char*> argv{const_cast<char*>(launch.program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  Ran ran;
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string& target = launch.output.value_or(out);
    const int input = open(in.c_str(), O_RDONLY);
    const int output = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int error = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (input < 0 || output < 0 || error < 0)
      _exit(126);
    dup2(input, 0);
    dup2(output, 1);
    dup2(error, 2);
    for (int descriptor : {input, output, error}) {
      if (descriptor > 2)
        close(descriptor);
    }
    if (launch.closeOutput)
      close(1);
    for (const std::string& name : launch.unset) unsetenv(name.c_str());
    for (const std::string& pair : launch.set) putenv(const_cast<char*>(pair.c_str()));
    if (launch.fileSizeLimit != 0) {
      // A write past the limit then fails as on a full disk, rather than
      // ending the program.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{launch.fileSizeLimit, launch.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(launch.program.c_str(), argv.data());
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  ran.out = launch.output ? std::string() : Slurp(out);
  ran.err = Slurp(err);
  return ran;
}

inline Ran RunCommand(const std::vector<std::string>& args, const std::string& input = "") {
  return RunCommand(args, Launch{.input = input});
}

}  // namespace poteri::cli
