// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/description.h"
#include "calc/tform2.h"
#include "cli/arguments.h"
#include "form/recording_platform.h"

namespace poteri::cli {

// How the texts of the values reach their fields: as a user types them, each
// "." taken for the decimal comma, or as a field already shows them.
enum class TextEntry { Typed, AsShown };

// One calculation on a fresh form, as a user at the window would make it: the
// form is activated (the tab's first calculation), the given items are
// chosen, then the given texts entered, each in the order of the tab's fields.
class Calculation {
 public:
  // Raises UsageError, before the form is touched, for an item that does not
  // exist or options that exclude each other.
  Calculation(const Tab& tab, const Values& values, Tracer* tracer = nullptr,
              TextEntry entry = TextEntry::Typed);
  Calculation(const Calculation&) = delete;
  Calculation& operator=(const Calculation&) = delete;

  const Tab& GetTab() const { return tab_; }
  const TForm2& Form() const { return form_; }
  // The texts of the error boxes, as the boxes show them, in order.
  const std::vector<std::string>& Errors() const { return platform_.boxes; }
  // A field's text as the window shows it; a radio group shows its chosen item.
  std::string Shown(Member field) const;
  // The line of the tab's memo while it is visible.
  std::optional<std::string> Message() const;

 private:
  const Tab& tab_;
  RecordingPlatform platform_;
  TForm2 form_;
};

// The text a user would leave in a numeric field after typing T: each "."
// taken for the decimal comma.
std::string AsTyped(std::string_view text);

}  // namespace poteri::cli
