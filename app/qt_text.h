// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "text/catalogue.h"

namespace poteri::app {

// The form and the command line keep their texts in UTF-8.
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

namespace qt_text {

template <class Filler>
decltype(auto) Plain(const Filler& filler) {
  if constexpr (std::is_same_v<Filler, QString>)
    return filler.toStdString();
  else
    return (filler);
}

}  // namespace qt_text

// A text of the catalogue as the window says it, in Russian whatever the
// locale; a filler may be a QString.
template <class... Fillers>
QString Tr(text::Key key, const Fillers&... fillers) {
  return ToQString(text::In(text::kWindowLanguage, key, qt_text::Plain(fillers)...));
}

// A message as the window says it.
inline QString Tr(const text::Message& message) {
  return ToQString(message.In(text::kWindowLanguage));
}

}  // namespace poteri::app
