// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/win/window/headless.h"

#include "calc/tabs.h"

namespace poteri::win::test {

// Platform, clock and tracer are set before Activate, so that activation already runs with them.
Headless::Headless() : form_(NewForm()) {
  form_->SetPlatform(this);
  form_->SetClock([this] { return now_; });
  form_->SetTracer(&stale_);
  form_->Activate();
}

}  // namespace poteri::win::test
