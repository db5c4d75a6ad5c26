// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/language.h"

namespace poteri::text {

// Every text that is the program's own, by its key: the rows of the files
// texts.inc lists, each with its text in every language.
enum class Key : unsigned short {
// Qt's moc cannot read the rows, and needs none of them.
#ifndef Q_MOC_RUN
#define POTERI_TEXT(key, russian, english) key,
#include "text/texts.inc"
#undef POTERI_TEXT
#endif
};

// The key's text in the language, its places "{1}", "{2}"... unfilled.
std::string_view Pattern(Key key, Language language);

// A text without places as the window, the sheet and the outputs for
// scripts write it, whatever the locale.
inline std::string_view Written(Key key) {
  static_assert(kWindowLanguage == kDataLanguage);
  return Pattern(key, kWindowLanguage);
}

// The key's name in the catalogue, for the catalogue's checks.
std::string_view NameOf(Key key);
// Every key, in the order of the catalogue.
const std::vector<Key>& Keys();

// A text of the catalogue with what fills its places: a text as it is given
// (a name, a number, a user's input), or another message said in the same
// language. What the program says is kept as a message until it is known who
// reads it: the same refusal goes into a schedule's answer in the language of
// the data, and to standard error in the language spoken there.
class Message {
 public:
  // An empty text.
  Message() = default;
  template <class... Fillers>
  explicit Message(Key key, const Fillers&... fillers) : key_(key), fillers_{Filler(fillers)...} {}

  // A text that no language changes: a user's input, a tab's own message.
  static Message Verbatim(std::string text);

  std::string In(Language language) const;
  // In the language the command line speaks.
  std::string Spoken() const { return In(text::Spoken()); }

  // The message in one text, and back: kept among other texts, such as a
  // schedule's rows packed until their sheet is drawn.
  std::string Packed() const;
  static Message Unpacked(std::string_view packed);

  // The message with the filler of a place, counted from 1, replaced.
  Message WithFiller(std::size_t place, Message filler) const;

  // The key of a message of the catalogue; nothing for a verbatim text.
  std::optional<Key> GetKey() const { return key_; }
  bool Is(Key key) const { return key_ == key; }
  const std::vector<Message>& Fillers() const { return fillers_; }
  bool Empty() const { return !key_ && verbatim_.empty(); }
  // The same key with the same fillers, or the same verbatim text.
  bool operator==(const Message&) const = default;

 private:
  static Message Filler(const Message& message) { return message; }
  static Message Filler(std::string_view text) { return Verbatim(std::string(text)); }
  template <std::integral Number>
  requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) static Message
      Filler(Number number) {
    return Verbatim(std::to_string(number));
  }

  std::optional<Key> key_;
  std::string verbatim_;
  std::vector<Message> fillers_;
};

// The key's text in the language with its places filled.
template <class... Fillers>
std::string In(Language language, Key key, const Fillers&... fillers) {
  return Message(key, fillers...).In(language);
}

// The key's text in the language the command line speaks.
template <class... Fillers>
std::string Say(Key key, const Fillers&... fillers) {
  return Message(key, fillers...).In(Spoken());
}

}  // namespace poteri::text
