// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include "calc/page.h"

namespace poteri::win {

// The layout is given in pixels at 96 dots per inch; a screen of another
// density draws it larger in proportion, fonts included.
class Scale {
 public:
  explicit Scale(UINT dpi) : dpi_(dpi) {}
  UINT Dpi() const { return dpi_; }
  int operator()(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi_), 96); }
  RECT Of(const Box& box) const;

 private:
  UINT dpi_;
};

// The window's fonts at one density: Tahoma of 12 pixels for every caption
// and field, bold for the memo, a bold heading over the results, and the
// maker's credit line in bold Times New Roman of 15 pixels.
class Fonts {
 public:
  explicit Fonts(const Scale& scale);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  HFONT Window() const { return window_; }
  HFONT Bold() const { return bold_; }
  HFONT Heading() const { return heading_; }
  HFONT Credit() const { return credit_; }
  // Underlined, as a link is shown under the focus.
  HFONT FocusedCredit() const { return focusedCredit_; }
  // A fixed-pitch face for the working, whose tables line up by spaces.
  HFONT Fixed() const { return fixed_; }

 private:
  HFONT window_;
  HFONT bold_;
  HFONT heading_;
  HFONT credit_;
  HFONT focusedCredit_;
  HFONT fixed_;
};

// The colour of the memo's message.
inline constexpr COLORREF kMessageColour = RGB(0x80, 0x00, 0x00);

}  // namespace poteri::win
