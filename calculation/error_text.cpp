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

// A filler as it was given.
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

// The captions of the tab's enabled fields that hold the text, apart by
// ", ", or nothing where none does.
std::optional<Message> FieldsHolding(const Calculation& calculation, const std::string& text) {
  std::optional<Message> captions;
  for (Member member : calculation.GetTab().fields) {
    const Field& field = calculation.Form().*member;
    if (!field.Enabled() || field.Text() != text)
      continue;
    captions = captions ? Message(Key::ListComma, *captions, CaptionOf(member)) : CaptionOf(member);
  }
  return captions;
}

// The field of the option a refusal names in its filler of that place.
Message OptionField(const Tab& tab, const Message& reason, std::size_t place) {
  const std::vector<Message>& fillers = reason.Fillers();
  const Option* option = place < fillers.size() ? FindOption(tab, Said(fillers[place])) : nullptr;
  return Message(Key::WhereField,
                 Message(Key::FieldCaption, option ? LabelOf(option->field).caption : "?"));
}

}  // namespace

Message ExplainError(const Calculation& calculation, const std::string& message) {
  if (const std::optional<std::string> text = NotANumber(message)) {
    const std::optional<Message> fields = FieldsHolding(calculation, *text);
    return fields ? Message(Key::ExplainNotANumberIn, Message(Key::WhereField, *fields), *text)
                  : Message(Key::ExplainNotANumber, *text);
  }
  for (const Fault& fault : kFaults) {
    if (message.starts_with(fault.message))
      return Message(fault.explained);
  }
  return Message(Key::ExplainInterrupted);
}

bool SaysWhere(const Message& explained) {
  const std::optional<Key> key = explained.GetKey();
  return key && (*key == Key::ExplainNotANumberIn || *key == Key::ExplainNoSuchValue ||
                 *key == Key::ExplainSeveralItems || *key == Key::ExplainBelowZero);
}

Message ExplainRefusal(const Tab& tab, const Message& reason) {
  if (!reason.GetKey())
    return Message(Key::ExplainUnread);
  switch (*reason.GetKey()) {
    case Key::FieldCount:
      return Message(Key::ExplainFieldCount);
    case Key::QuoteInsideField:
    case Key::QuotedFieldNotClosed:
    case Key::TextAfterClosingQuote:
    case Key::LineTooLongInQuotes:
      return Message(Key::ExplainQuotes);
    case Key::NoSuchSection:
    case Key::NoSuchIndex:
    case Key::NoSuchItem:
      return Message(Key::ExplainNoSuchValue, OptionField(tab, reason, 1));
    case Key::BeginsSeveralItems:
      return Message(Key::ExplainSeveralItems, OptionField(tab, reason, 1));
    case Key::PhasesAreOneTwoThree:
      return Message(Key::ExplainPhases);
    case Key::BelowZero:
      return Message(Key::ExplainBelowZero, OptionField(tab, reason, 0));
    case Key::OptionsExcludeEachOther:
      return Message(Key::ExplainExclusive);
    default:
      return Message(Key::ExplainUnread);
  }
}

}  // namespace poteri
