// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/catalogue.h"

#include <algorithm>
#include <array>

namespace poteri::text {

namespace {

// Holds the catalogue's texts in a table built from texts.inc and says messages in one language,
// or packs them into a string and back. The same list makes the Key enumeration, so a key's value
// is its row's index and a language's value its column: lookups index directly, with no search and
// no range check. Saying, packing and unpacking each recurse into a message's fillers, and one
// language is passed down through the whole tree.
struct Row {
  std::string_view name;
  std::array<std::string_view, std::size(kLanguages)> texts;
};

constexpr Row kRows[] = {
#define POTERI_TEXT(key, russian, english) {#key, {russian, english}},
#include "text/texts.inc"
#undef POTERI_TEXT
};

const Row& RowOf(Key key) {
  return kRows[static_cast<std::size_t>(key)];
}

// The number between the braces of a place, or nothing where the text at
// `at` is no place.
std::optional<std::size_t> PlaceAt(std::string_view pattern, std::size_t at, std::size_t& end) {
  // From "{12}" at 0 this gives 12 and sets end to 4, just past the brace. "{}", "{0}" and "{a}"
  // are no places, and leave end untouched.
  std::size_t number = 0;
  std::size_t i = at + 1;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
    number = number * 10 + static_cast<std::size_t>(pattern[i++] - '0');
  if (i == at + 1 || i == pattern.size() || pattern[i] != '}' || number == 0)
    return std::nullopt;
  end = i + 1;
  return number;
}

}  // namespace

std::string_view Pattern(Key key, Language language) {
  return RowOf(key).texts[static_cast<std::size_t>(language)];
}

std::string_view NameOf(Key key) {
  return RowOf(key).name;
}

const std::vector<Key>& Keys() {
  // Built once, at the first call, so the reference handed out stays valid afterwards.
  static const std::vector<Key> keys = [] {
    std::vector<Key> all;
    for (std::size_t i = 0; i < std::size(kRows); ++i) all.push_back(static_cast<Key>(i));
    return all;
  }();
  return keys;
}

Message Message::Verbatim(std::string text) {
  Message message;
  message.verbatim_ = std::move(text);
  return message;
}

// Packed, a message is its key's number, or "-" for a verbatim text, then
// ":" and the number of its fillers or the verbatim text's length, ":", and
// the fillers or the text.
std::string Message::Packed() const {
  // Verbatim "ab" packs to "-:2:ab"; key 7 with that as its one filler packs to "7:1:6:-:2:ab".
  // Lengths count bytes, so a text may itself hold ":".
  if (!key_)
    return "-:" + std::to_string(verbatim_.size()) + ":" + verbatim_;
  std::string packed =
      std::to_string(static_cast<unsigned>(*key_)) + ":" + std::to_string(fillers_.size()) + ":";
  for (const Message& filler : fillers_) {
    const std::string part = filler.Packed();
    packed += std::to_string(part.size()) + ":" + part;
  }
  return packed;
}

namespace {

// The number before the next ":", which is passed over.
std::size_t TakeNumber(std::string_view& packed) {
  const std::size_t colon = packed.find(':');
  std::size_t number = 0;
  for (char c : packed.substr(0, colon)) number = number * 10 + static_cast<std::size_t>(c - '0');
  packed.remove_prefix(colon == std::string_view::npos ? packed.size() : colon + 1);
  return number;
}

}  // namespace

Message Message::Unpacked(std::string_view packed) {
  if (packed.empty())
    return Message();
  if (packed.starts_with('-')) {
    packed.remove_prefix(2);
    const std::size_t length = TakeNumber(packed);
    return Verbatim(std::string(packed.substr(0, length)));
  }
  Message message;
  message.key_ = static_cast<Key>(TakeNumber(packed));
  const std::size_t count = TakeNumber(packed);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t length = TakeNumber(packed);
    message.fillers_.push_back(Unpacked(packed.substr(0, length)));
    // substr stops at the end by itself, but remove_prefix past the end is undefined, hence the
    // min.
    packed.remove_prefix(std::min(length, packed.size()));
  }
  return message;
}

Message Message::WithFiller(std::size_t place, Message filler) const {
  Message changed = *this;
  // A place of 0 or past the last filler changes nothing: the copy goes back as it was.
  if (place >= 1 && place <= changed.fillers_.size())
    changed.fillers_[place - 1] = std::move(filler);
  return changed;
}

std::string Message::In(Language language) const {
  if (!key_)
    return verbatim_;
  const std::string_view pattern = Pattern(*key_, language);
  std::string text;
  std::size_t from = 0;
  for (std::size_t at = pattern.find('{'); at != std::string_view::npos;
       at = pattern.find('{', at + 1)) {
    std::size_t end = 0;
    const std::optional<std::size_t> place = PlaceAt(pattern, at, end);
    // A brace that opens no place stays in the text, since from has not moved past it.
    if (!place)
      continue;
    text.append(pattern.substr(from, at - from));
    // Fillers go by number, not by order of appearance, so each language may order its places
    // differently; a place without a filler vanishes.
    if (*place <= fillers_.size())
      text += fillers_[*place - 1].In(language);
    from = end;
    // The loop searches from at + 1, which is now end: in "{1}{2}" the second place is found at 3.
    at = end - 1;
  }
  text.append(pattern.substr(from));
  return text;
}

}  // namespace poteri::text
