// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/look.h"

namespace poteri::win {

namespace {

// Creates the window's fonts and turns layout boxes into pixels at a given scale. Fonts builds its
// six handles through Face, whose negative height makes the scaled size that of the characters,
// not of the whole cell; FixedFace picks the fixed family by asking Installed about each candidate
// in turn. The destructor deletes all six handles, so controls must have stopped using them by
// then.
HFONT Face(const Scale& scale, int pixels, bool bold, const wchar_t* family,
           bool underlined = false, BYTE pitch = DEFAULT_PITCH) {
  return CreateFontW(-scale(pixels), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underlined, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                     pitch, family);
}

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // One match settles the question, and 0 ends the enumeration.
  return 0;
}

bool Installed(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(wanted.lfFaceName, family, LF_FACESIZE);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, Found, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// The first fixed-pitch face there is with the Cyrillic letters, as Windows
// and the desktops Wine reads fonts from name them.
const wchar_t* FixedFace() {
  for (const wchar_t* family :
       {L"Consolas", L"Courier New", L"Liberation Mono", L"DejaVu Sans Mono"}) {
    if (Installed(family))
      return family;
  }
  return L"";
}

}  // namespace

RECT Scale::Of(const Box& box) const {
  // Width and height are scaled on their own, not taken from scaled right and bottom edges, so
  // boxes of equal size stay equal wherever they lie.
  const int left = (*this)(box.left);
  const int top = (*this)(box.top);
  return {left, top, left + (*this)(box.width), top + (*this)(box.height)};
}

// Tahoma's characters take 14 of the 17 pixels of the heading's cell.
Fonts::Fonts(const Scale& scale)
    : window_(Face(scale, 12, false, L"Tahoma")),
      bold_(Face(scale, 12, true, L"Tahoma")),
      heading_(Face(scale, 14, true, L"Tahoma")),
      credit_(Face(scale, 15, true, L"Times New Roman")),
      focusedCredit_(Face(scale, 15, true, L"Times New Roman", true)),
      fixed_(Face(scale, 13, false, FixedFace(), false, FIXED_PITCH | FF_MODERN)) {}

Fonts::~Fonts() {
  for (HFONT font : {window_, bold_, heading_, credit_, focusedCredit_, fixed_}) DeleteObject(font);
}

}  // namespace poteri::win
