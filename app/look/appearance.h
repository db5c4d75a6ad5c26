// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QIcon>
#include <string_view>

#include "form/form.h"

class QApplication;

namespace poteri::app {

// Makes the window's faces known: Tahoma ships with Wine's free fonts in a
// folder that fontconfig does not search.
void LoadFonts();

// Tahoma, 12 pixels: every label and field unless stated otherwise.
QFont WindowFont();
// Bold Tahoma, 12 pixels: the error memos.
QFont BoldWindowFont();
// Bold Tahoma in a 17-pixel cell: the "result" headings.
QFont HeadingFont();
// Bold Times New Roman, 15 pixels, for the maker's credit line.
QFont CreditFont();

// The program icon at every size it carries.
QIcon ProgramIcon();

inline constexpr std::string_view kStyleName = "Aqua Light Slate";

// Looks the style up by name, without regard to case, among the styles built
// into the program and makes it the look of every window. A name that is not
// found, or a style that cannot be loaded, is reported through the platform
// as "Style '<name>' not found" and the default look stays.
bool TrySetStyle(QApplication& app, std::string_view name, Platform& platform);

}  // namespace poteri::app
