// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"

#include <algorithm>

#include "calc/tabs.h"
#include "cli/help.h"
#include "schedule/encoding.h"

namespace poteri::cli {

namespace {

bool IsHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

// Splits "--name=value" into its name and value, "--name" into its name.
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& arg) {
  // The first "=" divides, so a value may hold more of them: "--line=A=B" gives "line" and "A=B".
  // "--line=" gives an empty value, which differs from none. The caller has already checked the
  // leading "--" that substr skips.
  const std::size_t equals = arg.find('=');
  if (equals == std::string::npos)
    return {arg.substr(2), std::nullopt};
  return {arg.substr(2, equals - 2), arg.substr(equals + 1)};
}

void SetOnce(Values& values, const std::string& name, std::string value) {
  // emplace leaves an existing entry alone and reports false, which is how a repeated option
  // shows.
  if (!values.emplace(name, std::move(value)).second) {
    throw UsageError("--" + name + " is given twice");
  }
}

// The field of the title block an option gives, or null.
std::string* TitleField(TitleBlock& block, const std::string& name) {
  // The pointer leads into the block, so the caller can both test whether the field was given and
  // fill it.
  if (name == "object")
    return &block.object;
  if (name == "line")
    return &block.line;
  if (name == "author")
    return &block.author;
  if (name == "checker")
    return &block.checker;
  return nullptr;
}

// Takes the option at args[i], and its value from the next argument unless it
// is written "--name=value".
void TakeOption(const std::vector<std::string>& args, std::size_t& i, Request& request) {
  const std::string& arg = args[i];
  if (!arg.starts_with("--"))
    throw UsageError("unexpected argument '" + arg + "'");
  auto [name, value] = SplitOption(arg);
  if (name == "json" || name == "explain" || name == "detail") {
    if (value)
      throw UsageError("--" + name + " takes no value");
    bool& flag = name == "json"      ? request.json
                 : name == "explain" ? request.explain
                                     : request.detail;
    if (flag)
      throw UsageError("--" + name + " is given twice");
    flag = true;
    return;
  }
  std::string* titled = TitleField(request.titleBlock, name);
  // The name is checked before a value is sought, so an unknown option at the end is reported as
  // unknown and not as lacking a value.
  if (name != "csv" && name != "report" && !titled && !FindOption(*request.tab, name))
    throw UsageError("unknown option --" + name);
  if (!value) {
    if (i + 1 == args.size())
      throw UsageError("--" + name + " needs a value");
    // Moves i as well, so the caller's loop goes on after the value. The argument is taken
    // whatever it begins with, which lets a value be "-5".
    value = args[++i];
  }
  if (name == "csv" || name == "report") {
    std::optional<std::string>& file = name == "csv" ? request.schedule : request.report;
    if (file)
      throw UsageError("--" + name + " is given twice");
    file = std::move(*value);
  } else if (titled) {
    // An empty field means not given yet; this holds because an empty text is refused just below.
    if (!titled->empty())
      throw UsageError("--" + name + " is given twice");
    if (value->empty() || value->find_first_of("\r\n") != std::string::npos)
      throw UsageError("--" + name + " needs a text on one line");
    if (!IsUtf8(*value))
      throw UsageError("--" + name + " is not UTF-8 text");
    *titled = std::move(*value);
    request.titled = true;
  } else {
    SetOnce(request.values, name, std::move(*value));
  }
}

}  // namespace

Request ParseArguments(const std::vector<std::string>& args) {
  Request request;
  // The tab comes first, since the names of the options that follow are looked up in it.
  request.tab = args.empty() ? nullptr : FindTab(args.front());
  if (!request.tab) {
    throw UsageError("unknown subcommand '" + (args.empty() ? std::string() : args.front()) +
                     "'; use " + SubcommandsInWords());
  }
  // "--" ends the options; a subcommand takes no other words.
  const auto options = std::find(args.begin() + 1, args.end(), "--");
  // Looked for before any option is taken, so a request for help is answered even beside a faulty
  // option. After "--" it no longer counts.
  if (std::any_of(args.begin() + 1, options, IsHelp)) {
    request.help = true;
    return request;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--") {
      // Nothing may follow "--", so it is accepted only as the last argument.
      if (i + 1 < args.size())
        throw UsageError("unexpected argument '" + args[i + 1] + "'");
      break;
    }
    TakeOption(args, i, request);
  }

  // A schedule gives every input row by row and is answered in CSV, or in
  // JSON Lines.
  if (request.schedule && !request.values.empty())
    throw UsageError("--csv takes every input from the schedule");
  // The combinations are judged once all arguments are taken, so "--json --report f" and "--report
  // f --json" are refused alike.
  if (request.report && (request.json || request.explain))
    throw UsageError("--report writes the sheet; it goes with neither --json nor --explain");
  if (request.schedule && request.explain)
    throw UsageError("--csv writes no working; it does not go with --explain");
  // titled is set by any field of the title block, so one test covers all four.
  if ((request.detail || request.titled) && !request.report)
    throw UsageError("--detail, --object, --line, --author and --checker go with --report");
  // The check above has already made sure of --report, so only the schedule is left to ask for.
  if (request.detail && !request.schedule)
    throw UsageError("--detail goes with --csv: a single calculation's sheet gives its working");
  return request;
}

}  // namespace poteri::cli
