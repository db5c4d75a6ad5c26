// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace poteri::os {

// Windows names files and takes console text in UTF-16; the program's texts
// are UTF-8. A byte that starts no well-formed sequence becomes U+FFFD, and
// so does a lone surrogate the other way.
std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

}  // namespace poteri::os
