// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/catalogue.h"

namespace poteri::text {

// Why the system refused, from the error number of the C library (errno, or
// a std::error_code's value of its generic category), in the catalogue's
// words rather than the library's, which are English under the C locale.
Message SystemError(int number);

// The same from the C library's own text of an error number, as a library
// that keeps only that text hands it on (Qt's errorString()); a text that is
// no error number's is kept as it is.
Message SystemErrorOf(std::string_view libraryText);

}  // namespace poteri::text
