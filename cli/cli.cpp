// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <iostream>
#include <string>
#include <vector>

#include "calc/tabs.h"
#include "calculation/calculation.h"
#include "calculation/recorder.h"
#include "calculation/sheet.h"
#include "calculation/working.h"
#include "cli/arguments.h"
#include "cli/completion.h"
#include "cli/help.h"
#include "cli/json_writer.h"
#include "cli/schedule.h"
#include "cli/table_writer.h"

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

void Print(SheetPrinter* printer, const Sheet& sheet, const std::string& path) {
  const std::string failure = printer->Print(sheet, path);
  if (!failure.empty())
    throw UsageError("cannot write " + path + ": " + failure);
}

// The sheet goes to its file whether or not the calculation reported an
// error: a sheet that shows the error is what there is to file.
int WriteSheet(const Request& request, SheetPrinter* printer) {
  const Sheet sheet = CalculateSheet(*request.tab, request.values);
  const std::vector<std::string>& errors = sheet.calculations.front().errors;
  for (const std::string& error : errors) std::cerr << error << '\n';
  Print(printer, sheet, *request.report);
  return errors.empty() ? kDone : kReported;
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
    std::cout << CalculationJson(calculation, request.explain ? &working : nullptr) << '\n';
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

int Run(const std::vector<std::string>& args, SheetPrinter* printer) {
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
  if (request.report && !printer)
    throw UsageError("this build of the program writes no calculation sheet");
  if (request.schedule && request.report) {
    Sheet sheet;
    std::ostream discarded(nullptr);
    const int status =
        RunSchedule(*request.tab, ReadSchedule(*request.schedule), discarded, &sheet);
    Print(printer, sheet, *request.report);
    return status;
  }
  if (request.schedule) {
    return RunSchedule(*request.tab, ReadSchedule(*request.schedule), std::cout);
  }
  if (request.report)
    return WriteSheet(request, printer);
  return Calculate(request);
}

// A command that cannot run as given, or values its tab's fields cannot take.
int Refused(const std::vector<std::string>& args, std::string_view reason) {
  const std::string command = FindTab(args.front()) ? "poteri " + args.front() : "poteri";
  std::cerr << command << ": " << reason << " (see " << command << " --help)\n";
  return kUsage;
}

}  // namespace

bool IsCommand(int argc, char** argv) {
  if (argc < 2)
    return false;
  const std::string_view first = argv[1];
  return !first.starts_with('-') || IsProgramOption(first);
}

int Main(int argc, char** argv, SheetPrinter* printer) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "poteri: no subcommand (" << SubcommandsInWords() << ")\n";
    return kUsage;
  }
  try {
    return Run(args, printer);
  } catch (const UsageError& usage) {
    return Refused(args, usage.what());
  } catch (const ValueError& value) {
    return Refused(args, value.what());
  }
}

}  // namespace poteri::cli
