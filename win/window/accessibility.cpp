// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/accessibility.h"

// The annotation service's identifiers, defined here once.
#include <initguid.h>
#include <oleacc.h>

namespace poteri::win {

// Annotates controls through a COM service that the constructor creates and the destructor
// releases. COM must already be initialised on the calling thread; if creation fails, services_
// stays null and Name and Describe do nothing. Alert is static and raises its event without the
// service.
Accessibility::Accessibility() {
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services_)))) {
    services_ = nullptr;
  }
}

Accessibility::~Accessibility() {
  if (services_)
    services_->Release();
}

void Accessibility::Name(HWND control, const std::wstring& name) {
  if (services_)
    services_->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
}

void Accessibility::Describe(HWND control, const std::wstring& description) {
  if (!services_)
    return;
  // Clearing the property, instead of storing an empty string, removes the override left by an
  // earlier call.
  if (description.empty()) {
    MSAAPROPID property = PROPID_ACC_DESCRIPTION;
    services_->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, &property, 1);
  } else {
    services_->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                              description.c_str());
  }
}

void Accessibility::Alert(HWND control) {
  NotifyWinEvent(EVENT_SYSTEM_ALERT, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace poteri::win
