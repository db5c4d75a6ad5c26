// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string_view>

namespace poteri {

// Listens to the working of the handlers as they run: which handler, each
// named quantity as it was stored, each table row taken. It is there so that
// an explanation can quote the very figures the handlers computed; nothing
// the handlers do depends on it.
class Tracer {
 public:
  virtual ~Tracer() = default;
  virtual void Begin(std::string_view handler) = 0;
  // completed is false when an error ended the run.
  virtual void End(bool completed) = 0;
  virtual void Quantity(std::string_view name, long double value) = 0;
  virtual void Row(std::string_view table, int row) = 0;
};

// One run of a handler, from its first line to the end of its scope, whether
// it returns or an error ends it. Costs one test of a null pointer when no one
// listens.
class TracedRun {
 public:
  TracedRun(Tracer* tracer, std::string_view handler)
      : tracer_(tracer), pendingErrors_(tracer ? std::uncaught_exceptions() : 0) {
    if (tracer_) {
      tracer_->Begin(handler);
    }
  }
  ~TracedRun() {
    if (tracer_) {
      tracer_->End(std::uncaught_exceptions() == pendingErrors_);
    }
  }
  TracedRun(const TracedRun&) = delete;
  TracedRun& operator=(const TracedRun&) = delete;

 private:
  Tracer* tracer_;
  int pendingErrors_;
};

}  // namespace poteri
