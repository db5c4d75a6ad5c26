// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <streambuf>
#include <string>
#include <vector>

#include "calc/tabs.h"
#include "calculation/circuit.h"
#include "calculation/sheet.h"
#include "cli/arguments.h"
#include "cli/completion.h"
#include "cli/help.h"
#include "cli/json_writer.h"
#include "cli/output.h"
#include "cli/schedule.h"
#include "cli/status.h"
#include "cli/table_writer.h"
#include "form/utf8.h"
#include "schedule/schedule_error.h"

namespace poteri::cli {

namespace {

// Asked for by the build and the shell, not by a person: the text help2man
// makes the manual page from, and the words to complete (see completion.h).
constexpr std::string_view kManualText = "--help-man";
constexpr std::string_view kComplete = "--complete";
constexpr std::string_view kVersion = "--version";
constexpr std::string_view kScreenshot = "--screenshot";
// The file name that stands for standard input or output.
constexpr std::string_view kStandardStream = "-";

bool IsHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

// The word after which no word is an option.
constexpr std::string_view kEndOfOptions = "--";

// Compares the last four characters in lower case, so "plan.CSV" passes. A word no longer than
// ".csv" itself has no file name before the suffix and is turned away first, which also keeps the
// subtraction for substr from wrapping below zero.
bool HasScheduleSuffix(std::string_view arg) {
  constexpr std::string_view kSuffix = ".csv";
  if (arg.size() <= kSuffix.size())
    return false;
  const std::string_view suffix = arg.substr(arg.size() - kSuffix.size());
  return std::equal(suffix.begin(), suffix.end(), kSuffix.begin(), [](char a, char b) {
    // tolower takes the values of an unsigned char, while a byte of a UTF-8 file name may be
    // negative as a plain char.
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

// A schedule to open in the window rather than a subcommand.
bool IsScheduleFile(std::string_view arg) {
  // A word such as "-x.csv" is read as an option here; ParseWindowOptions takes it as a file once
  // "--" has gone before.
  return HasScheduleSuffix(arg) && !arg.starts_with('-') && !FindTab(arg);
}

// The window's own --screenshot is not among these, so IsCommand answers false for it and
// ParseWindowOptions reads it instead.
bool IsProgramOption(std::string_view arg) {
  return IsHelp(arg) || arg == kVersion || arg == kManualText || arg == kComplete;
}

// What stands at a path that a sheet may not replace: anything but a regular
// file, and the schedule being read.
void CheckSheetPath(const std::string& path, const ScheduleFile* schedule) {
  // Standard output has no path to examine; Print hands the sheet to the stream in that case.
  if (path == kStandardStream)
    return;
  struct stat at {};
  if (stat(path.c_str(), &at) != 0) {
    // Nothing stands at the path yet, so there is nothing to replace. A missing parent folder
    // gives the same ENOENT and passes here too; other failures of stat are reported before any
    // calculation is made.
    if (errno == ENOENT)
      return;
    throw UsageError("cannot write " + path + ": " + std::strerror(errno));
  }
  // stat follows symbolic links, so a link is judged by what it points to. A regular file leaves
  // `what` null and goes on to the comparison with the schedule.
  const char* what = S_ISDIR(at.st_mode)                          ? "a folder"
                     : S_ISFIFO(at.st_mode)                       ? "a named pipe"
                     : S_ISCHR(at.st_mode) || S_ISBLK(at.st_mode) ? "a device"
                     : S_ISREG(at.st_mode)                        ? nullptr
                                                                  : "not a regular file";
  if (what)
    throw UsageError("cannot write the sheet to " + path + ": it is " + what);
  if (schedule && schedule->IsAt(path))
    throw UsageError("cannot write the sheet to " + path + ": it is the schedule being read");
}

// The printer reports a failure as text and success as an empty string. The text becomes an
// OutputError, which Main prints without pointing to --help, since the command itself was well
// formed. The printer must not be null; Run checks that before any sheet is made.
void Print(SheetPrinter* printer, const Sheet& sheet, const std::string& path, std::ostream& out) {
  const std::string failure =
      path == kStandardStream ? printer->Print(sheet, out) : printer->Print(sheet, path);
  if (!failure.empty())
    throw OutputError("cannot write " + path + ": " + failure);
}

// A circuit's values the tab cannot take are a usage error, said before
// anything is written.
CircuitResult Computed(const Request& request, Working working) {
  CircuitResult result = ComputeCircuit(*request.tab, request.values, working);
  // A refused result must carry at least one error, because the first one becomes the message of
  // the exception.
  if (result.refused)
    throw ValueError(result.errors.front().message);
  // Errors that did not refuse the calculation go to standard error, so they do not mix with a
  // table, a JSON document or a sheet on standard output. The result is still returned, and the
  // callers take the exit status from it.
  for (const CircuitError& error : result.errors)
    std::cerr << EscapeControls(error.message) << '\n';
  return result;
}

// The sheet goes to its file whether or not the calculation reported an
// error: a sheet that shows the error is what there is to file.
Status WriteSheet(const Request& request, SheetPrinter* printer, std::ostream& out) {
  // The sheet asks for the whole working whether or not --explain was given.
  const CircuitResult result = Computed(request, Working::Whole);
  Sheet sheet;
  sheet.title = request.tab->title;
  sheet.titleBlock = request.titleBlock;
  // Set after the request's title block is copied, so today's date replaces whatever date the
  // block held.
  sheet.titleBlock.date = Today();
  sheet.calculations.push_back(MakeCalculationSheet(result));
  Print(printer, sheet, *request.report, out);
  return StatusOf(result);
}

Status Calculate(const Request& request, std::ostream& out) {
  // --explain decides how much is computed, not just how much is printed: without it
  // ComputeCircuit is asked for no working at all. The choice is made before the form of the
  // answer, so it applies to JSON as well as to the table.
  const CircuitResult result = Computed(request, request.explain ? Working::Whole : Working::None);
  if (request.json) {
    out << CalculationJson(result) << '\n';
  } else {
    WriteTable(out, result);
    if (result.working) {
      out << '\n';
      WriteWorking(out, *result.working);
    }
  }
  return StatusOf(result);
}

// Takes what is written and keeps none of it.
class Discarded : public std::streambuf {
 protected:
  // No buffer is set, so single characters arrive here. not_eof makes sure the returned value is
  // not the end-of-file mark, which the stream would take for a failed write.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  // Claims the whole run as written; a smaller count would put the stream into a failed state.
  std::streamsize xsputn(const char*, std::streamsize size) override { return size; }
};

// Without --report the answers go to `out` as CSV or JSON lines. With it the same run collects its
// rows in `rows`, the sheet is made from them and printed, and the exit status is still the one
// the run returned.
Status Schedule(const Request& request, SheetPrinter* printer, std::ostream& out) {
  ScheduleFile schedule(*request.schedule);
  if (!request.report) {
    return RunSchedule(*request.tab, schedule.Source(), out, std::cerr, nullptr,
                       request.json ? Answer::JsonLines : Answer::Csv);
  }
  CheckSheetPath(*request.report, &schedule);
  ScheduleRows rows;
  // The run writes its answers to some stream even when only the sheet is wanted; sent to `out`,
  // they would mix with a sheet that goes to standard output. The buffer is declared before the
  // stream that points to it, so it outlives the stream.
  Discarded nothing;
  std::ostream discarded(&nothing);
  const Status status = RunSchedule(*request.tab, schedule.Source(), discarded, std::cerr, &rows);
  // The circuits are moved into the sheet, so rows.circuits must not be read after this.
  const Sheet sheet = MakeScheduleSheet(*request.tab, rows.columns, std::move(rows.circuits),
                                        request.titleBlock, request.detail);
  Print(printer, sheet, *request.report, out);
  return status;
}

// Tries the program's own options first, then hands the words to ParseArguments, which expects a
// subcommand in front. The list must not be empty, as Main has made sure. Failures leave as
// exceptions for Main to report; the value returned is the exit status of a command that ran.
int Run(const std::vector<std::string>& args, SheetPrinter* printer, std::ostream& out) {
  if (IsHelp(args.front())) {
    out << ProgramHelp();
    return kFigures;
  }
  if (args.front() == kVersion) {
    if (args.size() > 1)
      throw UsageError("--version takes no argument, and '" + args[1] + "' is one");
    out << VersionText();
    return kFigures;
  }
  if (args.front() == kManualText) {
    out << ManualText();
    return kFigures;
  }
  if (args.front() == kComplete) {
    out << Completions({args.begin() + 1, args.end()});
    return kFigures;
  }
  const Request request = ParseArguments(args);
  // Answered before the printer is looked at, so a request for both help and a sheet gets its help
  // even without a printer. AsksForSheet answers false for the same request.
  if (request.help) {
    out << TabHelp(*request.tab);
    return kFigures;
  }
  if (request.report && !printer)
    throw UsageError("this build of the program writes no calculation sheet");
  // Schedule handles --report itself, so the steps below concern a single calculation.
  if (request.schedule)
    return Schedule(request, printer, out);
  if (request.report) {
    CheckSheetPath(*request.report, nullptr);
    return WriteSheet(request, printer, out);
  }
  return Calculate(request, out);
}

// The result also stands in the "(see ... --help)" hint, so an unknown first word is left out of
// it: "poteri foo" is answered as "poteri", whose help exists.
std::string CommandOf(const std::vector<std::string>& args) {
  return !args.empty() && FindTab(args.front()) ? "poteri " + args.front() : "poteri";
}

// A folder for the screenshots: made if missing, and one the program may
// write into.
void CheckScreenshotFolder(const std::string& folder) {
  if (folder.empty())
    throw UsageError("--screenshot needs a folder");
  std::error_code error;
  // Makes missing parents as well, and an existing folder is no error. This overload fills `error`
  // instead of throwing, so the reason can be given as a UsageError.
  std::filesystem::create_directories(folder, error);
  if (error)
    throw UsageError("cannot make the folder " + folder + ": " + error.message());
  if (!std::filesystem::is_directory(folder, error))
    throw UsageError(folder + " is not a folder");
  // Creating a file in a folder takes both write and search permission on it.
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    throw UsageError("cannot write into " + folder + ": " + std::strerror(errno));
}

void TakeSchedule(const std::string& arg, WindowOptions& options) {
  if (options.schedule)
    throw UsageError("the window opens one schedule file, and '" + arg + "' is another");
  if (access(arg.c_str(), R_OK) != 0)
    throw UsageError("cannot read " + arg + ": " + std::strerror(errno));
  // access succeeds for a readable folder too, so a folder named "x.csv" has to be told apart
  // here.
  if (std::filesystem::is_directory(arg))
    throw UsageError(arg + " is a folder, not a schedule");
  options.schedule = arg;
}

// Reads the words in one pass. Both spellings of --screenshot set `folder` and go on to the checks
// at the end of the loop; the other branches continue or throw, so `folder` holds a value whenever
// it is dereferenced there.
WindowOptions ParseWindowOptions(const std::vector<std::string>& args) {
  WindowOptions options;
  bool operands = false;  // after "--", every word is a file, "-x.csv" too
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string> folder;
    if (operands) {
      if (!HasScheduleSuffix(arg))
        throw UsageError("the window opens a schedule file (.csv), and '" + arg + "' is not one");
      TakeSchedule(arg, options);
      continue;
    }
    if (arg == kEndOfOptions) {
      operands = true;
      continue;
    }
    if (arg == kScreenshot) {
      if (i + 1 == args.size())
        throw UsageError("--screenshot needs a folder");
      // The next word is taken whatever it looks like and the loop skips it, so after
      // "--screenshot" even "--" is a folder name.
      folder = args[++i];
    } else if (arg.starts_with(std::string(kScreenshot) + "=")) {
      // "--screenshot=out" gives "out": the option has 12 characters and the equals sign is the
      // 13th. With nothing after the sign the folder is empty, which CheckScreenshotFolder
      // refuses.
      folder = arg.substr(kScreenshot.size() + 1);
    } else if (IsScheduleFile(arg)) {
      TakeSchedule(arg, options);
      continue;
    } else {
      throw UsageError("the window takes no option '" + arg + "'");
    }
    // Tested before CheckScreenshotFolder, so a second folder is refused without being created.
    if (options.screenshots)
      throw UsageError("--screenshot is given twice");
    CheckScreenshotFolder(*folder);
    options.screenshots = std::move(folder);
  }
  return options;
}

// A command that cannot run as given, or values its tab's fields cannot take:
// said on standard error and, to a command that asked for JSON, in a
// usage-error document on standard output, after what was written before
// (a schedule's rows before a row it cannot read).
void Refused(const std::vector<std::string>& args, const std::string& command,
             std::string_view reason, StandardOutput& output) {
  std::cerr << command << ": " << EscapeControls(reason) << " (see " << command << " --help)\n";
  const Tab* tab = FindTab(args.front());
  // A "--json" after "--" is not an option, so the search stops there. It starts past the first
  // word, which is a subcommand whenever `tab` was found.
  const auto options = std::find(args.begin(), args.end(), kEndOfOptions);
  if (tab && std::find(args.begin() + 1, options, "--json") != options)
    output.Stream() << UsageErrorJson(*tab, reason) << '\n';
  // This path does not reach output.Finish(), so what was written is flushed here.
  output.Stream().flush();
}

}  // namespace

// Judges by the first word alone and does not ask whether it names a subcommand, so "foo" counts
// as a command and gets its error from Main rather than opening the window.
bool IsCommand(int argc, char** argv) {
  if (argc < 2)
    return false;
  const std::string_view first = argv[1];
  return (!first.starts_with('-') && !IsScheduleFile(first)) || IsProgramOption(first);
}

// Parses the words just as Run will later, so the two agree on whether a sheet is wanted. The
// printer and the sheet's path are not examined here.
bool AsksForSheet(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || !FindTab(args.front()))
    return false;
  try {
    const Request request = ParseArguments(args);
    return request.report && !request.help;
  } catch (const UsageError&) {
    return false;
  }
}

int Main(int argc, char** argv, SheetPrinter* printer) {
  GuardStandardStreams();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "poteri: no subcommand (" << SubcommandsInWords() << ")\n";
    return kUsage;
  }
  StandardOutput output;
  const std::string command = CommandOf(args);
  try {
    const int status = Run(args, printer, output.Stream());
    // Inside the try block, so that an OutputError raised while finishing is reported like one
    // raised by Run, and the status is returned only once this call has succeeded.
    output.Finish();
    return status;
  } catch (const UsageError& usage) {
    Refused(args, command, usage.what(), output);
  } catch (const ValueError& value) {
    Refused(args, command, value.what(), output);
  } catch (const ScheduleError& unreadable) {
    Refused(args, command, unreadable.what(), output);
  } catch (const OutputError& error) {
    // The output's own failure is preferred as the reason; when it has none, as when the sheet's
    // own file could not be written, the exception's message is used.
    const std::string failure = output.Failure();
    std::cerr << command << ": " << EscapeControls(failure.empty() ? error.what() : failure)
              << '\n';
  } catch (const std::bad_alloc&) {
    output.Stream().flush();
    // Uses `command`, built before the try block, so no new string has to be made when memory is
    // short.
    std::cerr << command << ": out of memory\n";
  }
  return kUsage;
}

std::optional<WindowOptions> ReadWindowOptions(int argc, char** argv) {
  try {
    return ParseWindowOptions({argv + 1, argv + argc});
  } catch (const UsageError& usage) {
    std::cerr << "poteri: " << EscapeControls(usage.what()) << " (see poteri --help)\n";
  }
  return std::nullopt;
}

}  // namespace poteri::cli
