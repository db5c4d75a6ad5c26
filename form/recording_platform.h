// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "form/form.h"

namespace poteri {

// Stands in for the desktop where nobody sees it (the command line, the
// tests): remembers the text of every error box shown and every address
// opened.
class RecordingPlatform : public Platform {
 public:
  void ShowError(const std::string& text) override { boxes.push_back(text); }
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }

  std::vector<std::string> boxes;
  std::vector<std::string> openedUrls;
};

}  // namespace poteri
