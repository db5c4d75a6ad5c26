// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"

#include <iostream>
#include <string>
#include <vector>

#include "arguments.h"
#include "calculation.h"
#include "completion.h"
#include "explain.h"
#include "help.h"
#include "recorder.h"
#include "report.h"
#include "schedule.h"

namespace poteri::cli {

namespace {

constexpr int kDone = 0;
constexpr int kReported = 1;
constexpr int kUsage = 2;

// Asked for by the build and the shell, not by a person: the text help2man
// makes the manual page from, and the words to complete (see completion.h).
constexpr std::string_view kManualText = "--help-man";
constexpr std::string_view kComplete = "--complete";
constexpr std::string_view kVersion = "--version";

bool IsHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

bool IsProgramOption(std::string_view arg) {
  return IsHelp(arg) || arg == kVersion || arg == kManualText || arg == kComplete;
}

int Calculate(const Request& request) {
  Recorder recorder;
  const Calculation calculation(*request.tab, request.values,
                                request.explain ? &recorder : nullptr);
  std::vector<HandlerWorking> working;
  if (request.explain)
    working = Explain(calculation, recorder);

  for (const std::string& error : calculation.Errors()) std::cerr << error << '\n';
  if (request.json) {
    std::cout << JsonReport(calculation, request.explain ? &working : nullptr) << '\n';
  } else if (calculation.Errors().empty()) {
    // A table after an error would show figures the inputs did not produce.
    WriteTable(std::cout, calculation);
    if (request.explain) {
      std::cout << '\n';
      WriteWorking(std::cout, working);
    }
  }
  return calculation.Errors().empty() ? kDone : kReported;
}

int Run(const std::vector<std::string>& args) {
  if (IsHelp(args.front())) {
    std::cout << ProgramHelp();
    return kDone;
  }
  if (args.front() == kVersion) {
    std::cout << VersionText();
    return kDone;
  }
  if (args.front() == kManualText) {
    std::cout << ManualText();
    return kDone;
  }
  if (args.front() == kComplete) {
    std::cout << Completions({args.begin() + 1, args.end()});
    return kDone;
  }
  const Request request = ParseArguments(args);
  if (request.help) {
    std::cout << TabHelp(*request.tab);
    return kDone;
  }
  if (request.schedule) {
    return RunSchedule(*request.tab, ReadSchedule(*request.schedule), std::cout);
  }
  return Calculate(request);
}

}  // namespace

bool IsCommand(int argc, char** argv) {
  if (argc < 2)
    return false;
  const std::string_view first = argv[1];
  return !first.starts_with('-') || IsProgramOption(first);
}

int Main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "poteri: no subcommand (dc, ac or select)\n";
    return kUsage;
  }
  try {
    return Run(args);
  } catch (const UsageError& usage) {
    const std::string command = FindTab(args.front()) ? "poteri " + args.front() : "poteri";
    std::cerr << command << ": " << usage.what() << " (see " << command << " --help)\n";
    return kUsage;
  }
}

}  // namespace poteri::cli
