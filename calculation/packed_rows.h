// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace poteri {

// Rows of texts, each row held as one string of its texts, each after its
// length. A schedule's rows are kept until its sheet is drawn: as vectors
// of strings they cost a kilobyte each, packed about their letters, so the
// memory of a long schedule's sheet stays near that of a short one's.
class PackedRows {
 public:
  void reserve(std::size_t rows) { rows_.reserve(rows); }
  void push_back(const std::vector<std::string>& texts);
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  std::vector<std::string> operator[](std::size_t row) const;
  void Replace(std::size_t row, const std::vector<std::string>& texts);

 private:
  static std::string Packed(const std::vector<std::string>& texts);

  std::vector<std::string> rows_;
};

}  // namespace poteri
