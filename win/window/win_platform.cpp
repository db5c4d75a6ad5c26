// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/win_platform.h"

#include <shellapi.h>

#include <cwctype>

#include "win/window/text.h"

namespace poteri::win {

namespace {

// Shows error boxes, opens pages through the Windows shell and works out the paths this needs.
// OpenUrl hands a text containing "://" to the shell as it is, and takes any other as the name of
// a file beside the executable, checked for existence first. Either failure ends in one warning
// box with the system's message, or the bare error number when the system has no text for it.
std::wstring SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length ? std::wstring(text, length) : L"ошибка " + std::to_wstring(error);
  // FormatMessageW allocated the buffer; after a failure the pointer is still null, which
  // LocalFree accepts.
  LocalFree(text);
  while (!message.empty() && std::iswspace(message.back())) message.pop_back();
  return message;
}

bool IsAddress(const std::string& url) {
  return url.find("://") != std::string::npos;
}

}  // namespace

void WinPlatform::ShowError(const std::string& text) {
  MessageBoxW(owner_, Wide(text).c_str(), title_.c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
}

void WinPlatform::OpenUrl(const std::string& url) {
  const std::wstring target = IsAddress(url) ? Wide(url) : InstalledPage(ExecutablePath(), url);
  std::wstring failure;
  if (!IsAddress(url) && GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
    failure = SystemMessage(GetLastError());
  } else {
    const auto answer = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner_, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success by a value above 32; the handle it returns is only a number.
    if (answer <= 32)
      failure = SystemMessage(GetLastError());
  }
  if (failure.empty())
    return;
  const std::wstring text = L"Не удалось открыть страницу " + target + L":\n" + failure;
  MessageBoxW(owner_, text.c_str(), title_.c_str(), MB_OK | MB_ICONWARNING | MB_APPLMODAL);
}

std::wstring ApplicationTitle(const std::wstring& executablePath) {
  const std::size_t folder = executablePath.find_last_of(L"\\/");
  std::wstring name = executablePath.substr(folder == std::wstring::npos ? 0 : folder + 1);
  name = name.substr(0, name.find(L'.'));
  if (name.size() > 1)
    CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
  return name;
}

std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A buffer too small is filled to the end and its full size returned, so the path is asked for
    // again with 520, then 1040 characters.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring InstalledPage(const std::wstring& executablePath, const std::string& page) {
  const std::size_t folder = executablePath.find_last_of(L"\\/");
  const std::wstring base =
      folder == std::wstring::npos ? std::wstring() : executablePath.substr(0, folder + 1);
  return base + Wide(page);
}

}  // namespace poteri::win
