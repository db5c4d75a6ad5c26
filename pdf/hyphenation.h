// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <memory>
#include <string>
#include <vector>

typedef struct _HyphenDict HyphenDict;

namespace poteri::pdf {

// Where a word may end a line with a hyphen, by the rules of Russian
// hyphenation as libhyphen's dictionary gives them ("Алю-ми-ний"). Without
// the dictionary a word has no such places.
class Hyphenation {
 public:
  // Read from the dictionary the build names, once.
  static const Hyphenation& Russian();

  explicit Hyphenation(const std::string& dictionary);
  ~Hyphenation();
  Hyphenation(const Hyphenation&) = delete;
  Hyphenation& operator=(const Hyphenation&) = delete;

  bool Loaded() const { return dictionary_ != nullptr; }
  // The places in the text, as counts of its characters before them, where a
  // line may end in a hyphen: inside each run of at least four letters, two
  // or more from either end of it.
  std::vector<qsizetype> Points(QStringView text) const;

 private:
  std::vector<qsizetype> PointsInWord(QStringView word) const;

  HyphenDict* dictionary_ = nullptr;
  std::string encoding_;  // the dictionary's, which its first line names
};

}  // namespace poteri::pdf
