// SPDX-License-Identifier: GPL-3.0-or-later
// One cell's edit in the journal's window as a user makes it: through the
// table's model and its undo stack, then the recovery copy kept, its bytes
// on the disk, in a journal of 1,000 and of 10,000 circuits.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "app/journal/journal_model.h"
#include "app/journal/journal_recovery.h"
#include "bench/journal_schedule.h"

namespace poteri::app {
namespace {

void EditWithRecoveryCopy(benchmark::State& state) {
  const int circuits = static_cast<int>(state.range(0));
  const QTemporaryDir data;
  setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
  JournalModel model;
  const std::string text = BenchSchedule(circuits);
  TextSource source(text);
  model.Load(model.ShownJournal().Read(source).circuits);
  RecoveryCopy copy;
  copy.Follow(model.ShownJournal());
  const QString original = data.filePath(QStringLiteral("lines.csv"));
  const int length = 2;
  int step = 0;
  const auto edit = [&] {
    const int row = step * 7919 % circuits;
    model.setData(model.index(row, length), QString::number(10 + step % 90));
    if (const QString failure = copy.Write(model.ShownJournal(), original); !failure.isEmpty())
      state.SkipWithError(failure.toStdString().c_str());
    ++step;
  };
  edit();  // the first edit writes the whole journal
  for (auto _ : state) edit();
  copy.Discard();
}
BENCHMARK(EditWithRecoveryCopy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace poteri::app
