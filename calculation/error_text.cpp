// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/error_text.h"

#include <optional>
#include <string_view>

#include "calc/tabs.h"
#include "form/number.h"

namespace poteri {

namespace {

using text::Key;
using text::Message;

// What each fault of the arithmetic means to the reader of a sheet.
struct Fault {
  std::string_view message;
  Key explained;
};
constexpr Fault kFaults[] = {
    {kDivisionByZero, Key::ExplainDivisionByZero},
    {kInvalidOperation, Key::ExplainInvalidOperation},
    {kOverflow, Key::ExplainOverflow},
};

std::string Said(const Message& message) {
  return message.In(text::kWindowLanguage);
}

// The text in quotes at the start of "'abc' is not a valid floating point
// value", or nothing for another message.
std::optional<std::string> NotANumber(const std::string& message) {
  constexpr std::string_view kTail = "' is not a valid floating point value";
  const std::size_t tail = message.rfind(kTail);
  if (!message.starts_with('\'') || tail == std::string::npos || tail == 0)
    return std::nullopt;
  return message.substr(1, tail - 1);
}

// A field's caption with its unit, as a sentence names it.
Message CaptionOf(Member field) {
  const FieldLabel& label = LabelOf(field);
  return Message(Key::FieldCaption, std::string(label.caption) +
                                        (label.unit.empty() ? "" : ", " + std::string(label.unit)));
}

// The captions of the tab's enabled fields that hold the text.
std::string FieldsHolding(const Calculation& calculation, const std::string& text) {
  std::string captions;
  for (Member member : calculation.GetTab().fields) {
    const Field& field = calculation.Form().*member;
    if (field.Enabled() && field.Text() == text)
      captions += (captions.empty() ? "" : ", ") + Said(CaptionOf(member));
  }
  return captions;
}

// The caption of the option a refusal names in its filler of that place.
Message OptionCaption(const Tab& tab, const Message& reason, std::size_t place) {
  const std::vector<Message>& fillers = reason.Fillers();
  const Option* option = place < fillers.size() ? FindOption(tab, Said(fillers[place])) : nullptr;
  if (!option)
    return Message(Key::FieldCaption, "?");
  return Message(Key::FieldCaption, LabelOf(option->field).caption);
}

}  // namespace

std::string ExplainError(const Calculation& calculation, const std::string& message) {
  if (const std::optional<std::string> text = NotANumber(message)) {
    const std::string fields = FieldsHolding(calculation, *text);
    return fields.empty() ? Said(Message(Key::ExplainNotANumber, *text))
                          : Said(Message(Key::ExplainNotANumberInField, fields, *text));
  }
  for (const Fault& fault : kFaults) {
    if (message.starts_with(fault.message))
      return Said(Message(fault.explained));
  }
  return Said(Message(Key::ExplainInterrupted));
}

std::string ExplainRefusal(const Tab& tab, const Message& reason) {
  if (!reason.GetKey())
    return Said(Message(Key::ExplainUnread));
  switch (*reason.GetKey()) {
    case Key::FieldCount:
      return Said(Message(Key::ExplainFieldCount));
    case Key::QuoteInsideField:
    case Key::QuotedFieldNotClosed:
    case Key::TextAfterClosingQuote:
    case Key::LineTooLongInQuotes:
      return Said(Message(Key::ExplainQuotes));
    case Key::NoSuchSection:
    case Key::NoSuchIndex:
    case Key::NoSuchItem:
      return Said(Message(Key::ExplainNoSuchValue, OptionCaption(tab, reason, 1)));
    case Key::BeginsSeveralItems:
      return Said(Message(Key::ExplainSeveralItems, OptionCaption(tab, reason, 1)));
    case Key::PhasesAreOneTwoThree:
      return Said(Message(Key::ExplainPhases));
    case Key::BelowZero:
      return Said(Message(Key::ExplainBelowZero, OptionCaption(tab, reason, 0)));
    case Key::OptionsExcludeEachOther:
      return Said(Message(Key::ExplainExclusive));
    default:
      return Said(Message(Key::ExplainUnread));
  }
}

}  // namespace poteri
