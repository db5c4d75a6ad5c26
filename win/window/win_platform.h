// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

#include "form/form.h"

namespace poteri::win {

// The desktop's side of the form: the modal error box, and the shell that
// opens the pages installed with the program.
class WinPlatform : public Platform {
 public:
  explicit WinPlatform(std::wstring title) : title_(std::move(title)) {}

  // The window that owns the boxes, which takes no input while one is shown.
  void SetOwner(HWND owner) { owner_ = owner; }
  const std::wstring& Title() const { return title_; }

  // A box with the error icon and one OK button, captioned with the
  // application title.
  void ShowError(const std::string& text) override;
  // Asks the shell to "open" the page, with the window as owner; a page that
  // cannot be opened is said in a box, so that a click is never left
  // unanswered.
  void OpenUrl(const std::string& url) override;

 private:
  HWND owner_ = nullptr;
  std::wstring title_;
};

// The application title for an executable path: the file name without folder
// and without anything from its first "." on, every letter after the first in
// lower case ("C:\Program Files\Poteri\POTERI.EXE" gives "Poteri").
std::wstring ApplicationTitle(const std::wstring& executablePath);

// The path of this program's executable.
std::wstring ExecutablePath();

// The file a page installed with the program is, beside its executable.
std::wstring InstalledPage(const std::wstring& executablePath, const std::string& page);

}  // namespace poteri::win
