// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace poteri::app {

// The address the desktop opens for the form. An address with a scheme is
// opened as it is; one without names a page installed with the program, such
// as its About page: looked up in the program's data folder beside its
// installed executable ("../share/poteri" from "bin"), then, for a program
// run from its build tree, beside the executable itself. A page found in
// neither gives the empty address, which the desktop does not open.
QUrl DesktopAddress(const QString& address);

}  // namespace poteri::app
