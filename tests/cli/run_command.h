// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/one_language.h"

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
  // Whether the run is made again under the other locales, to compare (see
  // RunCommand); a run whose second time cannot be the same as its first
  // says no.
  bool everyLocale = true;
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
inline Ran RunOnce(const std::vector<std::string>& args, const Launch& launch) {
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

// The variables that choose the language of messages.
inline constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

inline bool SetsLocale(const Launch& launch) {
  return std::any_of(launch.set.begin(), launch.set.end(), [](const std::string& pair) {
    return std::any_of(
        std::begin(kLocaleVariables), std::end(kLocaleVariables),
        [&pair](const char* name) { return pair.starts_with(std::string(name) + "="); });
  });
}

inline Launch InLocale(Launch launch, const std::string& locale) {
  launch.unset.insert(launch.unset.end(), std::begin(kLocaleVariables), std::end(kLocaleVariables));
  launch.set.push_back("LANG=" + locale);
  return launch;
}

// What the program prints of its help, which speaks the language of the
// locale on standard output.
inline bool AsksForHelp(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& arg) {
    return arg == "--help" || arg == "-h" || arg == "--version" || arg == "--help-man";
  });
}

inline std::string Quoted(const std::vector<std::string>& args) {
  std::string line = "poteri";
  for (const std::string& arg : args) line += " '" + arg + "'";
  return line;
}

// A line that Qt prints of its own, under a logging category
// ("qt.qpa.xcb: ...") or a class's name ("QStandardPaths: ..."), in the
// toolkit's English: not the program's to say.
inline bool IsToolkitDiagnostic(std::string_view line) {
  const std::size_t colon = line.find(": ");
  if (colon == std::string_view::npos || line.find(' ') < colon)
    return false;
  const std::string_view source = line.substr(0, colon);
  return source.starts_with("qt.") || (source.size() > 1 && source[0] == 'Q' &&
                                       std::all_of(source.begin(), source.end(), [](char c) {
                                         return std::isalpha(static_cast<unsigned char>(c));
                                       }));
}

// Each line a run printed is in one language, whatever the locale.
inline void ExpectOneLanguage(const std::string& text, const std::string& where) {
  for (const std::string& line : MixedLines(text)) {
    if (!IsToolkitDiagnostic(line))
      ADD_FAILURE() << where << " mixes languages in the line\n  " << line;
  }
}

// What the program says to a person, its messages and its help, is in the
// locale's language: no word of the other alphabet outside quotes, the
// tabs' own texts and names. The version's notice of copyright is
// English in every language.
inline void ExpectSpoken(const std::string& text, bool russian, const std::string& where) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Copyright ") || IsToolkitDiagnostic(line))
      continue;
    const Alphabets alphabets = AlphabetsOf(line);
    if (russian ? alphabets.latin : alphabets.cyrillic)
      ADD_FAILURE() << where << " is not in " << (russian ? "Russian" : "English")
                    << " in the line\n  " << line;
  }
}

// The same run under a Russian locale and the C locale, which speak Russian:
// the same status and standard output (the help apart, which speaks the
// locale's language), and every line of it, and of standard error, in one
// language.
inline void ExpectSameInEveryLocale(const std::vector<std::string>& args, const Launch& launch,
                                    const Ran& english) {
  const std::string command = Quoted(args);
  // A schedule's answer and JSON are data, the users' own words in them as
  // they gave them: only a person's text, the table and the help, is read
  // line by line.
  const bool data = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
    return arg == "--csv" || arg == "--json" || arg.starts_with("--csv=");
  });
  if (!data)
    ExpectOneLanguage(english.out, command + " under en_US.UTF-8, standard output,");
  ExpectOneLanguage(english.err, command + " under en_US.UTF-8, standard error,");
  ExpectSpoken(english.err, false, command + " under en_US.UTF-8, standard error,");
  if (AsksForHelp(args))
    ExpectSpoken(english.out, false, command + " under en_US.UTF-8, its help,");
  std::optional<Ran> russian;
  for (const char* locale : {"ru_RU.UTF-8", "C"}) {
    const Ran ran = RunOnce(args, InLocale(launch, locale));
    const std::string where = command + " under " + locale;
    EXPECT_EQ(ran.status, english.status) << where;
    // A sheet's PDF carries the moment it was made.
    if (!AsksForHelp(args) && !english.out.starts_with("%PDF")) {
      EXPECT_EQ(ran.out, english.out) << where;
    }
    if (!data)
      ExpectOneLanguage(ran.out, where + ", standard output,");
    ExpectOneLanguage(ran.err, where + ", standard error,");
    ExpectSpoken(ran.err, true, where + ", standard error,");
    if (AsksForHelp(args))
      ExpectSpoken(ran.out, true, where + ", its help,");
    if (russian) {
      EXPECT_EQ(ran.err, russian->err) << where;
    }
    russian = ran;
  }
}

// Runs the program under an English locale, the one the tests' messages are
// written in, unless the launch sets a locale of its own; then again under
// the others, which must give the same results in their own language.
inline Ran RunCommand(const std::vector<std::string>& args, const Launch& launch) {
  if (SetsLocale(launch))
    return RunOnce(args, launch);
  const Ran english = RunOnce(args, InLocale(launch, "en_US.UTF-8"));
  if (launch.everyLocale)
    ExpectSameInEveryLocale(args, launch, english);
  return english;
}

inline Ran RunCommand(const std::vector<std::string>& args, const std::string& input = "") {
  return RunCommand(args, Launch{.input = input});
}

}  // namespace poteri::cli
