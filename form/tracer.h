// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string_view>

namespace poteri {

class Field;

// How a handler obtained a quantity, in the words of the working: the
// formula it computed, the field it read, the table row, the cell of a
// published table or the chosen item it took a constant from, or a note on a
// constant. The texts are the handler's own, written beside the computation
// they describe.
struct Origin {
  enum class Kind { Formula, Field, Row, Cell, Item, Note };
  Kind kind = Kind::Note;
  // The formula over the names of quantities stored before it; the table; what
  // the item is; the note.
  std::string_view text = {};
  std::string_view unit = {};
  const Field* field = nullptr;  // read from; its caption and unit are the window's
  int row = -1;
  std::string_view label = {};   // the row's or the item's name
  std::string_view column = {};  // the cell's column, by its heading

  static constexpr Origin Computed(std::string_view formula, std::string_view unit) {
    return {.kind = Kind::Formula, .text = formula, .unit = unit};
  }
  static constexpr Origin FromField(const Field& field) {
    return {.kind = Kind::Field, .field = &field};
  }
  static constexpr Origin FromRow(std::string_view table, int row, std::string_view label,
                                  std::string_view unit) {
    return {.kind = Kind::Row, .text = table, .unit = unit, .row = row, .label = label};
  }
  // A cell as its table's reader finds it: by the table's title, the
  // column's heading and the row's.
  static constexpr Origin FromCell(std::string_view table, std::string_view column,
                                   std::string_view row, std::string_view unit) {
    return {.kind = Kind::Cell, .text = table, .unit = unit, .label = row, .column = column};
  }
  static constexpr Origin OfItem(std::string_view what, std::string_view label,
                                 std::string_view unit) {
    return {.kind = Kind::Item, .text = what, .unit = unit, .label = label};
  }
  static constexpr Origin Noted(std::string_view note) {
    return {.kind = Kind::Note, .text = note};
  }
};

// Listens to the working of the handlers as they run: which handler, each
// named quantity as it was stored and how it was obtained. It is there so
// that an explanation can quote the very figures the handlers computed;
// nothing the handlers do depends on it.
class Tracer {
 public:
  virtual ~Tracer() = default;
  virtual void Begin(std::string_view handler) = 0;
  // completed is false when an error ended the run.
  virtual void End(bool completed) = 0;
  virtual void Quantity(std::string_view name, long double value, const Origin& origin) = 0;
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
