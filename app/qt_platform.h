// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

#include "form/form.h"

namespace poteri::app {

// The desktop's side of the form: the modal error box and the browser, which
// also shows the pages installed with the program.
class QtPlatform : public Platform {
 public:
  explicit QtPlatform(QString title) : title_(std::move(title)) {}

  // A modal box with the error icon and one OK button, captioned with the
  // application title; the window takes no input until it is closed.
  void ShowError(const std::string& text) override;
  void OpenUrl(const std::string& url) override;

 private:
  QString title_;
};

// The application title for an executable path: the file name without folder
// and without anything from its first "." on, every letter after the first in
// lower case ("/usr/bin/POTERI.bin" gives "Poteri").
QString ApplicationTitle(const QString& executablePath);

}  // namespace poteri::app
