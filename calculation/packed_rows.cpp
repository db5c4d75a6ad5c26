// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/packed_rows.h"

namespace poteri {

namespace {

// Seven bits of a length a byte, the high bit set on all but its last, so
// that a short text's length takes one byte.
void PutLength(std::size_t length, std::string& out) {
  for (; length >= 0x80; length >>= 7) out += static_cast<char>((length & 0x7F) | 0x80);
  out += static_cast<char>(length);
}

std::size_t TakeLength(const std::string& in, std::size_t& at) {
  std::size_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(in[at++]);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (byte < 0x80)
      return length;
  }
}

}  // namespace

std::string PackedRows::Packed(const std::vector<std::string>& texts) {
  std::size_t size = 0;
  for (const std::string& text : texts) size += text.size() + 1;
  std::string packed;
  packed.reserve(size + 8);
  for (const std::string& text : texts) {
    PutLength(text.size(), packed);
    packed += text;
  }
  packed.shrink_to_fit();
  return packed;
}

void PackedRows::push_back(const std::vector<std::string>& texts) {
  rows_.push_back(Packed(texts));
}

void PackedRows::Replace(std::size_t row, const std::vector<std::string>& texts) {
  rows_[row] = Packed(texts);
}

std::vector<std::string> PackedRows::operator[](std::size_t row) const {
  const std::string& packed = rows_[row];
  std::vector<std::string> texts;
  for (std::size_t at = 0; at < packed.size();) {
    const std::size_t length = TakeLength(packed, at);
    texts.push_back(packed.substr(at, length));
    at += length;
  }
  return texts;
}

}  // namespace poteri
