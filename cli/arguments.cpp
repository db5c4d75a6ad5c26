// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"

#include <algorithm>

#include "calc/tabs.h"
#include "cli/help.h"
#include "schedule/encoding.h"

namespace poteri::cli {

using text::Key;

namespace {

bool IsHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

// Splits "--name=value" into its name and value, "--name" into its name.
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& arg) {
  const std::size_t equals = arg.find('=');
  if (equals == std::string::npos)
    return {arg.substr(2), std::nullopt};
  return {arg.substr(2, equals - 2), arg.substr(equals + 1)};
}

void SetOnce(Values& values, const std::string& name, std::string value) {
  if (!values.emplace(name, std::move(value)).second) {
    throw UsageError(Key::GivenTwice, "--" + name);
  }
}

// The field of the title block an option gives, or null.
std::string* TitleField(TitleBlock& block, const std::string& name) {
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
    throw UsageError(Key::UnexpectedArgument, arg);
  auto [name, value] = SplitOption(arg);
  if (name == "json" || name == "explain" || name == "detail") {
    if (value)
      throw UsageError(Key::TakesNoValue, "--" + name);
    bool& flag = name == "json"      ? request.json
                 : name == "explain" ? request.explain
                                     : request.detail;
    if (flag)
      throw UsageError(Key::GivenTwice, "--" + name);
    flag = true;
    return;
  }
  std::string* titled = TitleField(request.titleBlock, name);
  if (name != "csv" && name != "report" && !titled && !FindOption(*request.tab, name))
    throw UsageError(Key::UnknownOption, "--" + name);
  if (!value) {
    if (i + 1 == args.size())
      throw UsageError(Key::NeedsValue, "--" + name);
    value = args[++i];
  }
  if (name == "csv" || name == "report") {
    std::optional<std::string>& file = name == "csv" ? request.schedule : request.report;
    if (file)
      throw UsageError(Key::GivenTwice, "--" + name);
    file = std::move(*value);
  } else if (titled) {
    if (!titled->empty())
      throw UsageError(Key::GivenTwice, "--" + name);
    if (value->empty() || value->find_first_of("\r\n") != std::string::npos)
      throw UsageError(Key::NeedsOneLine, "--" + name);
    if (!IsUtf8(*value))
      throw UsageError(Key::NotUtf8Text, "--" + name);
    *titled = std::move(*value);
    request.titled = true;
  } else {
    SetOnce(request.values, name, std::move(*value));
  }
}

}  // namespace

Request ParseArguments(const std::vector<std::string>& args) {
  Request request;
  request.tab = args.empty() ? nullptr : FindTab(args.front());
  if (!request.tab) {
    throw UsageError(Key::UnknownSubcommand, args.empty() ? std::string() : args.front(),
                     SubcommandsInWords());
  }
  // "--" ends the options; a subcommand takes no other words.
  const auto options = std::find(args.begin() + 1, args.end(), "--");
  if (std::any_of(args.begin() + 1, options, IsHelp)) {
    request.help = true;
    return request;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--") {
      if (i + 1 < args.size())
        throw UsageError(Key::UnexpectedArgument, args[i + 1]);
      break;
    }
    TakeOption(args, i, request);
  }

  // A schedule gives every input row by row and is answered in CSV, or in
  // JSON Lines.
  if (request.schedule && !request.values.empty())
    throw UsageError(Key::CsvTakesEveryInput);
  if (request.report && (request.json || request.explain))
    throw UsageError(Key::ReportGoesAlone);
  if (request.schedule && request.explain)
    throw UsageError(Key::CsvWritesNoWorking);
  if ((request.detail || request.titled) && !request.report)
    throw UsageError(Key::TitleGoesWithReport);
  if (request.detail && !request.schedule)
    throw UsageError(Key::DetailGoesWithCsv);
  return request;
}

}  // namespace poteri::cli
