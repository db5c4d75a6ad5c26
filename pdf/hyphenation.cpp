// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/hyphenation.h"

#include <hyphen.h>
#include <iconv.h>

#include <QString>
#include <cstdlib>
#include <fstream>

namespace poteri::pdf {

namespace {

// Fewer letters than this before or after a hyphen are not carried over, as
// Russian typesetting has it.
constexpr int kShortestPart = 2;

// The word's letters in the dictionary's single-byte encoding, or empty
// where the encoding lacks one of them (a Greek letter in a Russian word).
std::string Encoded(QStringView word, const std::string& encoding) {
  const QByteArray utf8 = word.toString().toLower().toUtf8();
  const iconv_t convert = iconv_open(encoding.c_str(), "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1))
    return {};
  std::string out(static_cast<std::size_t>(utf8.size()) * 4, '\0');
  char* in = const_cast<char*>(utf8.constData());
  std::size_t inLeft = static_cast<std::size_t>(utf8.size());
  char* to = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(convert, &in, &inLeft, &to, &outLeft);
  iconv_close(convert);
  if (done == static_cast<std::size_t>(-1))
    return {};
  out.resize(out.size() - outLeft);
  // One byte a letter, so that the dictionary's places are the word's.
  return out.size() == static_cast<std::size_t>(word.size()) ? out : std::string();
}

}  // namespace

const Hyphenation& Hyphenation::Russian() {
  static const Hyphenation russian(POTERI_HYPHENATION_DICTIONARY);
  return russian;
}

Hyphenation::Hyphenation(const std::string& dictionary) {
  std::ifstream file(dictionary);
  if (!std::getline(file, encoding_) || encoding_.empty())
    return;
  if (encoding_.back() == '\r')
    encoding_.pop_back();
  dictionary_ = hnj_hyphen_load(dictionary.c_str());
}

Hyphenation::~Hyphenation() {
  if (dictionary_)
    hnj_hyphen_free(dictionary_);
}

std::vector<qsizetype> Hyphenation::Points(QStringView text) const {
  std::vector<qsizetype> points;
  if (!dictionary_)
    return points;
  for (qsizetype start = 0; start < text.size();) {
    if (!text[start].isLetter()) {
      ++start;
      continue;
    }
    qsizetype end = start;
    while (end < text.size() && text[end].isLetter()) ++end;
    for (const qsizetype point : PointsInWord(text.mid(start, end - start)))
      points.push_back(start + point);
    start = end;
  }
  return points;
}

std::vector<qsizetype> Hyphenation::PointsInWord(QStringView word) const {
  std::vector<qsizetype> points;
  if (word.size() < 2 * kShortestPart)
    return points;
  const std::string letters = Encoded(word, encoding_);
  if (letters.empty())
    return points;
  std::vector<char> hyphens(letters.size() + 5);
  char** rep = nullptr;
  int* pos = nullptr;
  int* cut = nullptr;
  const int failed = hnj_hyphen_hyphenate3(
      dictionary_, letters.data(), static_cast<int>(letters.size()), hyphens.data(), nullptr, &rep,
      &pos, &cut, kShortestPart, kShortestPart, kShortestPart, kShortestPart);
  // The replacements of non-standard hyphenation, which Russian has none of.
  if (rep) {
    for (std::size_t i = 0; i < letters.size(); ++i) std::free(rep[i]);
    std::free(rep);
    std::free(pos);
    std::free(cut);
  }
  if (failed)
    return points;
  // An odd figure after a letter allows a hyphen there.
  for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
    if (hyphens[i] & 1)
      points.push_back(static_cast<qsizetype>(i + 1));
  }
  return points;
}

}  // namespace poteri::pdf
