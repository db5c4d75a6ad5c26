// SPDX-License-Identifier: GPL-3.0-or-later
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/circuit.h"
#include "cli/arguments.h"
#include "cli/help.h"
#include "cli/json_writer.h"
#include "cli/table_writer.h"
#include "fuzz/checks.h"
#include "fuzz/finding.h"

namespace poteri::fuzz {

namespace {

// More arguments than any command takes.
constexpr std::size_t kMaxArguments = 64;

// The bytes as the arguments after the program's name, each ended by a NUL.
std::vector<std::string> Arguments(std::string_view bytes) {
  std::vector<std::string> args;
  while (!bytes.empty() && args.size() < kMaxArguments) {
    const std::size_t end = bytes.find('\0');
    args.emplace_back(bytes.substr(0, end));
    // A last argument without its NUL still counts, and a closing NUL adds no empty one: "a", NUL,
    // NUL, "b" gives "a", "" and "b".
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return args;
}

// The request written back as arguments, every option as "--name=value".
std::vector<std::string> Written(const cli::Request& request) {
  // The tab is dereferenced here, so Check tests it before calling.
  std::vector<std::string> args = {std::string(request.tab->command)};
  if (request.help)
    args.push_back("--help");
  for (const auto& [name, value] : request.values) args.push_back("--" + name + "=" + value);
  if (request.json)
    args.push_back("--json");
  if (request.explain)
    args.push_back("--explain");
  // Presence is tested, not content, so an empty name is still written, as "--csv=".
  if (request.schedule)
    args.push_back("--csv=" + *request.schedule);
  if (request.report)
    args.push_back("--report=" + *request.report);
  return args;
}

bool Same(const cli::Request& a, const cli::Request& b) {
  // These are the members Written puts into arguments; a new member of the request belongs in both
  // functions, or its loss in the round trip goes unnoticed.
  return a.tab == b.tab && a.values == b.values && a.json == b.json && a.explain == b.explain &&
         a.help == b.help && a.schedule == b.schedule && a.report == b.report;
}

// What the command prints for a request that names no schedule: the same
// calls as the program, into strings.
void Answer(const cli::Request& request) {
  // Help ends the answer before any calculation, so values given beside it are not computed.
  if (request.help) {
    if (cli::TabHelp(*request.tab).empty())
      Fail("a tab's help is empty");
    return;
  }
  const CircuitResult result = ComputeCircuit(*request.tab, request.values,
                                              request.explain ? Working::Whole : Working::None);
  if (result.refused) {
    // Reading the front error relies on a refused result holding at least one.
    if (result.errors.front().message.empty())
      Fail("a value refused without a reason");
    return;
  }
  // The text written here is never inspected; the writers are run for the faults they may hit, and
  // only the JSON is tested for being empty.
  std::ostringstream out;
  cli::WriteTable(out, result);
  if (result.working)
    cli::WriteWorking(out, *result.working);
  if (cli::CalculationJson(result).empty())
    Fail("an empty JSON report");
}

void Check(std::string_view bytes) {
  const std::vector<std::string> args = Arguments(bytes);
  cli::Request request;
  try {
    // Refusing arbitrary arguments is a normal outcome, provided the error says why; any other
    // exception leaves Check.
    request = cli::ParseArguments(args);
  } catch (const cli::UsageError& usage) {
    if (std::string_view(usage.what()).empty())
      Fail("arguments refused without a reason");
    return;
  }
  if (!request.tab)
    Fail("a request without a tab");
  const std::vector<std::string> written = Written(request);
  cli::Request again;
  try {
    again = cli::ParseArguments(written);
  } catch (const cli::UsageError& usage) {
    // Here a refusal is a finding, because the parser has already accepted the same request in its
    // first form.
    Fail(std::string("the request written back is refused: ") + usage.what());
  }
  // Comparing requests rather than argument lists lets the order and spelling of the options
  // differ from the input.
  if (!Same(request, again))
    Fail("the request written back reads as another request");
  // A request with a schedule ends after the round trip; no schedule is run here.
  if (!request.schedule)
    Answer(request);
}

}  // namespace

std::optional<std::string> CheckArguments(const std::uint8_t* data, std::size_t size) {
  return FindingIn(data, size, Check);
}

}  // namespace poteri::fuzz
