// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/common/system_message.h"

#include <string>

#include "os/windows_text.h"

namespace poteri::win {

// Asks Windows for an error's text, in US English or else in Russian, and returns it as a verbatim
// UTF-8 message, which stays in that language wherever it is said later; without such a text, the
// error's number fills a catalogue message.
text::Message SystemMessage(DWORD error, text::Language language) {
  const LANGID id = language == text::Language::English
                        ? MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)
                        : MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA);
  wchar_t* text = nullptr;
  const DWORD size = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, id, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (size == 0)
    return text::Message(text::Key::SystemErrorNumber, static_cast<unsigned long>(error));
  std::wstring message(text, size);
  LocalFree(text);
  // If nothing but these characters is found, npos + 1 wraps to 0 and the whole text goes.
  message.erase(message.find_last_not_of(L"\r\n. ") + 1);
  return text::Message::Verbatim(os::Utf8(message));
}

}  // namespace poteri::win
