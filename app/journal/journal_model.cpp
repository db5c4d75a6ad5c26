// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_model.h"

#include <QBrush>
#include <QCollator>
#include <QColor>
#include <QUndoCommand>
#include <algorithm>
#include <numeric>
#include <optional>

#include "app/qt_text.h"
#include "calculation/calculation.h"

namespace poteri::app {

namespace {

// The verdict of a circuit that has no section: in the colour of the tab's
// own error memo.
const QColor kNoSectionColour(0xa0, 0x00, 0x00);
// An empty cell shows the value the row used in its place, drawn as a
// default is drawn.
const QColor kDefaultColour(0x70, 0x70, 0x70);

// What a cell is sorted by: a number by its value, as the tab reads it
// (a "." for the decimal comma, as a file may give it), any other text as
// it stands; an empty cell is nothing.
struct SortKey {
  // Set when the cell reads as a number, and then it decides the order instead of the text.
  std::optional<double> number;
  QString text;
  // Before does not look at this: sort settles empty cells first.
  bool empty = false;
};

// Spaces alone count as empty, though the text itself is kept untrimmed.
SortKey KeyOf(const QString& cell) {
  SortKey key;
  key.empty = cell.trimmed().isEmpty();
  key.number = NumberIn(AsTyped(cell.toStdString()));
  key.text = cell;
  return key;
}

// Numbers before texts, numbers by value, texts in Russian alphabetical
// order whatever the locale the program runs in.
bool Before(const SortKey& a, const SortKey& b, const QCollator& russian) {
  if (a.number && b.number)
    return *a.number < *b.number;
  // Just one of the two is a number here, so a goes first when it is that one.
  if (a.number || b.number)
    return a.number.has_value();
  return russian.compare(a.text, b.text) < 0;
}

// A spreadsheet's cell holds no tab or line break of its own.
QString OneCell(QString text) {
  // Each character becomes one space, so a carriage return with a line feed leaves two.
  text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
  return text;
}

}  // namespace

// Undone, the row is put back whole, with the fault of a row a file could
// not give whole.
class CellsCommand : public QUndoCommand {
 public:
  // The state before is a whole Circuit with its result and fault, the state after just the cells,
  // which the journal takes in through SetCells.
  CellsCommand(JournalModel& model, int row, Circuit before, std::vector<std::string> after,
               const QString& what, QUndoCommand* parent = nullptr)
      : QUndoCommand(what, parent),
        model_(model),
        row_(row),
        before_(std::move(before)),
        after_(std::move(after)) {}
  // QUndoStack calls redo as a command is pushed, so the first change is made here as well as each
  // repeat.
  void redo() override { model_.ApplyCells(row_, after_); }
  void undo() override { model_.ApplyCircuit(row_, before_); }

 private:
  // The model owns the stack the command sits on, so the reference holds for as long as the
  // command can run.
  JournalModel& model_;
  int row_;
  Circuit before_;
  std::vector<std::string> after_;
};

// Swaps the whole table between two full copies. Both are kept, since undo and redo may alternate
// any number of times.
class ReplaceAllCommand : public QUndoCommand {
 public:
  ReplaceAllCommand(JournalModel& model, std::vector<Circuit> before, std::vector<Circuit> after,
                    const QString& what)
      : QUndoCommand(what), model_(model), before_(std::move(before)), after_(std::move(after)) {}
  void redo() override { model_.ApplyAll(after_); }
  void undo() override { model_.ApplyAll(before_); }

 private:
  JournalModel& model_;
  std::vector<Circuit> before_;
  std::vector<Circuit> after_;
};

// Keeps its own circuits and passes copies to the model, so that redo can insert them again. Undo
// needs just the position and the count: the stack undoes later commands first, so the rows are
// again where redo put them.
class InsertCommand : public QUndoCommand {
 public:
  InsertCommand(JournalModel& model, int at, std::vector<Circuit> circuits, const QString& what,
                QUndoCommand* parent = nullptr)
      : QUndoCommand(what, parent), model_(model), at_(at), circuits_(std::move(circuits)) {}
  void redo() override { model_.ApplyInsert(at_, circuits_); }
  void undo() override { model_.ApplyRemove(at_, static_cast<int>(circuits_.size())); }

 private:
  JournalModel& model_;
  int at_;
  std::vector<Circuit> circuits_;
};

// Removes rows anywhere in the table, and puts them back where they were.
class RemoveCommand : public QUndoCommand {
 public:
  RemoveCommand(JournalModel& model, QList<int> rows)
      : QUndoCommand(QStringLiteral("Удаление строк")), model_(model), rows_(std::move(rows)) {
    // Redo and undo both need ascending rows without repeats: a row listed twice would take its
    // neighbour with it on the second removal.
    std::sort(rows_.begin(), rows_.end());
    rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());
  }
  void redo() override {
    // Redo may run again after an undo, and the rows of the earlier run must not stay in the list.
    removed_.clear();
    // Works from the bottom up so that a removal does not shift the rows still to go: with 2 and
    // 5, row 5 goes first and 2 still names the same row.
    for (auto row = rows_.crbegin(); row != rows_.crend(); ++row)
      removed_.push_back(std::move(model_.ApplyRemove(*row, 1).front()));
    // Collected in descending order, they are turned round so that removed_[i] belongs to
    // rows_[i].
    std::reverse(removed_.begin(), removed_.end());
  }
  void undo() override {
    // Works from the top down: when a row is inserted, those above it are already back, so its old
    // number is right again.
    for (qsizetype i = 0; i < rows_.size(); ++i) model_.ApplyInsert(rows_[i], {removed_[i]});
  }

 private:
  JournalModel& model_;
  QList<int> rows_;  // ascending
  std::vector<Circuit> removed_;
};

// Rearranges the rows by a permutation in which order[i] is the old row that comes to stand at i.
// It holds no circuits, so undo needs just the inverse permutation.
class ReorderCommand : public QUndoCommand {
 public:
  ReorderCommand(JournalModel& model, std::vector<std::size_t> order, const QString& what)
      : QUndoCommand(what), model_(model), order_(std::move(order)), inverse_(order_.size()) {
    // For order {2, 0, 1} this gives {1, 2, 0}: old row 2 went to 0, so going back, row 2 is taken
    // from 0.
    for (std::size_t i = 0; i < order_.size(); ++i) inverse_[order_[i]] = i;
  }
  void redo() override { model_.ApplyOrder(order_); }
  void undo() override { model_.ApplyOrder(inverse_); }

 private:
  JournalModel& model_;
  std::vector<std::size_t> order_;
  std::vector<std::size_t> inverse_;
};

JournalModel::JournalModel(QObject* parent) : QAbstractTableModel(parent), undo_(this) {}

// Null for a column past the inputs, so callers test the result before they read it.
const Option* JournalModel::OptionAt(int column) const {
  return IsInput(column) ? journal_.InputColumns()[column] : nullptr;
}

int JournalModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(journal_.Size());
}

int JournalModel::columnCount(const QModelIndex& parent) const {
  // The inputs come first, then the result figures, and the one added is the verdict: 10 inputs
  // and 8 figures make 19 columns.
  return parent.isValid() ? 0
                          : InputCount() + static_cast<int>(Journal::ResultColumns().size()) + 1;
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
  // Checks the row and the column against the table's size, on which the indexing below relies.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return {};
  const Circuit& circuit = journal_.At(index.row());
  const int column = index.column();
  const bool verdict = column == VerdictColumn();
  // IsInput goes first because IsDefault indexes the cells, which hold inputs alone.
  const bool byDefault = IsInput(column) && IsDefault(circuit, column);
  switch (role) {
    case Qt::EditRole:
      // The editor gets the cell as stored, not as shown, so a default opens as an empty field and
      // is not written into the row by leaving the editor.
      if (IsInput(column))
        return ToQString(circuit.cells[column]);
      [[fallthrough]];
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      if (IsInput(column))
        return ToQString(Shown(circuit, column));
      if (verdict)
        return ToQString(circuit.result.verdict);
      // Neither an input nor the verdict, so the column is a figure, counted from the end of the
      // inputs.
      return ToQString(circuit.result.figures[column - InputCount()]);
    case Qt::ToolTipRole:
      if (byDefault)
        return QStringLiteral("Не задано: взято значение вкладки");
      return verdict ? QVariant(ToQString(circuit.result.verdict)) : QVariant();
    case Qt::AccessibleDescriptionRole:
      return byDefault ? QVariant(QStringLiteral("по умолчанию")) : QVariant();
    case Qt::ForegroundRole:
      if (verdict && circuit.result.status != RunStatus::Figures)
        return QBrush(kNoSectionColour);
      if (byDefault)
        return QBrush(kDefaultColour);
      return {};
    default:
      return {};
  }
}

// An empty cell the row's run filled with the tab's own value.
bool JournalModel::IsDefault(const Circuit& circuit, int column) const {
  // The list of used values may be shorter than the cells, so its size is checked before it is
  // indexed.
  return circuit.cells[column].empty() &&
         static_cast<std::size_t>(column) < circuit.result.used.size() &&
         !circuit.result.used[column].empty();
}

// What an input cell shows: the value the row used, a list's item by name,
// where the run took it from the cell or in place of an empty one; the cell
// as given otherwise.
const std::string& JournalModel::Shown(const Circuit& circuit, int column) const {
  const std::string& cell = circuit.cells[column];
  // A text column with something in it shows what was typed, even if the run recorded a used
  // value. The reference returned points into the circuit and lasts no longer than it does.
  const bool list = OptionAt(column) && OptionAt(column)->kind != ValueKind::Text;
  if ((cell.empty() || list) && static_cast<std::size_t>(column) < circuit.result.used.size() &&
      !circuit.result.used[column].empty())
    return circuit.result.used[column];
  return cell;
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
    return {};
  if (orientation == Qt::Vertical)
    return QString::number(section + 1);
  // Keeps the lookups below within the headings, since a section comes here without the check an
  // index gets in data.
  if (section < 0 || section >= columnCount())
    return {};
  // A short heading's field by the caption the tab gives it.
  if (role == Qt::ToolTipRole && OptionAt(section)) {
    const FieldLabel& label = LabelOf(OptionAt(section)->field);
    return ToQString(label.caption) +
           (label.unit.empty() ? QString() : QStringLiteral(", ") + ToQString(label.unit));
  }
  if (IsInput(section))
    return ToQString(journal_.InputHeading(section));
  if (section == VerdictColumn())
    return QStringLiteral("Итог");
  return ToQString(Journal::ResultColumns()[section - InputCount()].heading);
}

Qt::ItemFlags JournalModel::flags(const QModelIndex& index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  // The figures and the verdict come from the row's result, and setData refuses them too.
  if (IsInput(index.column()))
    flags |= Qt::ItemIsEditable;
  return flags;
}

// Returns false in every case, so that a caller can report and fail in one statement. The callback
// may be unset.
bool JournalModel::Refuse(const QString& why) const {
  if (refused_)
    refused_(why);
  return false;
}

// Runs the text through Entered, Edited and the two refusals before anything is pushed, so a
// refused value leaves both the table and the undo stack as they were.
bool JournalModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
      !IsInput(index.column()))
    return false;
  const Circuit& circuit = journal_.At(index.row());
  std::string reason;
  const std::optional<std::string> text =
      journal_.Entered(index.column(), value.toString().toStdString(), reason);
  if (!text)
    return Refuse(QStringLiteral("Значение не принято: ") + ToQString(reason) + u'.');
  // The same text again is a success that adds no undo step. A row with a fault goes on
  // regardless, so that its cells are applied anew.
  if (circuit.cells[index.column()] == *text && circuit.fault.empty())
    return true;
  // Edited may change other cells besides the one typed, as when one kind of load replaces the
  // other, so the checks below take the whole row.
  std::vector<std::string> cells = journal_.Edited(circuit.cells, index.column(), *text);
  if (const auto refusal = journal_.RowRefusal(cells))
    return Refuse(QStringLiteral("Значение не принято: ") + ToQString(*refusal) + u'.');
  // Signed, since an edit may shorten the row: 40 bytes in place of 52 is a growth of -12, which
  // an unsigned difference would turn into a huge number.
  const auto growth = static_cast<std::ptrdiff_t>(journal_.BytesOf(cells)) -
                      static_cast<std::ptrdiff_t>(circuit.bytes);
  if (const auto refusal = journal_.GrowthRefusal(0, growth))
    return Refuse(QStringLiteral("Значение не принято: ") + ToQString(*refusal) + u'.');
  PushCells(index.row(), std::move(cells),
            QStringLiteral("Правка «%1»")
                .arg(headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString()));
  return true;
}

void JournalModel::PushCells(int row, std::vector<std::string> cells, const QString& what) {
  // The circuit is copied into the command before push runs redo, so it is the row as it stood
  // before the change.
  undo_.push(new CellsCommand(*this, row, journal_.At(row), std::move(cells), what));
}

void JournalModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount() || journal_.Size() < 2)
    return;
  std::vector<std::size_t> rows(journal_.Size());
  std::iota(rows.begin(), rows.end(), 0);
  std::vector<SortKey> keys(rows.size());
  // Keys are worked out once a row, not at each comparison, and from the displayed text, so a
  // default sorts by the value seen in the cell. They stay indexed by the old row number, which is
  // what rows holds.
  for (std::size_t row : rows)
    keys[row] = KeyOf(data(index(static_cast<int>(row), column), Qt::DisplayRole).toString());
  QCollator russian{QLocale(QLocale::Russian, QLocale::Russia)};
  // Digits inside a text compare as numbers, so "QF2" comes before "QF10".
  russian.setNumericMode(true);
  // Empty cells last either way, as a spreadsheet sorts them.
  std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
    // Two empty cells compare as equal and keep their order.
    if (keys[a].empty || keys[b].empty)
      return !keys[a].empty && keys[b].empty;
    // Descending order swaps the arguments instead of negating the result: negated, equal rows
    // would each come before the other, which stable_sort does not allow.
    return order == Qt::AscendingOrder ? Before(keys[a], keys[b], russian)
                                       : Before(keys[b], keys[a], russian);
  });
  // The list began as 0, 1, 2 and so on, so if it is still ascending no row has moved and no undo
  // step is needed.
  if (std::is_sorted(rows.begin(), rows.end()))
    return;
  undo_.push(
      new ReorderCommand(*this, std::move(rows),
                         QStringLiteral("Сортировка по «%1»")
                             .arg(headerData(column, Qt::Horizontal, Qt::DisplayRole).toString())));
}

// Cannot be undone. The stack is emptied because its commands hold row numbers and circuits of the
// table just replaced, and an emptied stack counts as clean.
void JournalModel::Load(std::vector<Circuit> circuits) {
  beginResetModel();
  journal_.Clear();
  journal_.Insert(0, std::move(circuits));
  endResetModel();
  undo_.clear();
}

void JournalModel::LoadRecovered(std::optional<std::vector<Circuit>> file,
                                 std::vector<Circuit> recovered, const QString& what) {
  if (!file) {
    Load(std::move(recovered));
    // With no file to go back to, the table must count as unsaved although the stack is empty.
    undo_.resetClean();
    return;
  }
  // Loaded as a copy, because the command below keeps the file's circuits as its state before. The
  // clean state is thus the file's own content: the push leaves it, and undoing the recovery
  // returns to it.
  Load(*file);
  undo_.push(new ReplaceAllCommand(*this, std::move(*file), std::move(recovered), what));
}

bool JournalModel::InsertCircuits(int at, std::vector<Circuit> circuits, const QString& what) {
  // Besides saving an empty undo step, this keeps ApplyInsert from announcing a range whose last
  // row is before its first.
  if (circuits.empty())
    return true;
  // All the rows are weighed together, so they go in whole or not at all.
  std::size_t bytes = 0;
  for (const Circuit& circuit : circuits) bytes += circuit.bytes;
  if (const auto refusal =
          journal_.GrowthRefusal(circuits.size(), static_cast<std::ptrdiff_t>(bytes)))
    return Refuse(QStringLiteral("Строки не добавлены: ") + ToQString(*refusal) + u'.');
  undo_.push(new InsertCommand(*this, at, std::move(circuits), what));
  return true;
}

void JournalModel::RemoveCircuits(QList<int> rows) {
  if (rows.isEmpty())
    return;
  // The rows may come in any order and with repeats, which the command sorts out.
  undo_.push(new RemoveCommand(*this, std::move(rows)));
}

bool JournalModel::DuplicateCircuits(QList<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.isEmpty())
    return true;
  std::vector<Circuit> copies;
  for (int row : rows) copies.push_back(journal_.At(row));
  // The copies go in as one block below the lowest chosen row: for rows 1 and 4 they become rows 5
  // and 6. The limits are checked by InsertCircuits, whose refusal is passed on.
  return InsertCircuits(rows.back() + 1, std::move(copies), QStringLiteral("Копия строк"));
}

bool JournalModel::MoveCircuit(int row, int step) {
  const int to = row + step;
  // A move past either end returns false without calling Refuse, so nothing is reported.
  if (row < 0 || to < 0 || to >= rowCount())
    return false;
  std::vector<std::size_t> order(journal_.Size());
  std::iota(order.begin(), order.end(), 0);
  // Exchanges the two rows and leaves those between them in place, so a step of more than one is a
  // swap and not a shift.
  std::swap(order[row], order[to]);
  undo_.push(new ReorderCommand(*this, std::move(order), QStringLiteral("Перемещение строки")));
  return true;
}

// Works in two passes: the first builds and checks each row in copies, the second sorts them into
// changed and new rows and pushes them as one undo step. A refusal can come only in the first
// pass, when the table is still untouched.
bool JournalModel::Paste(int row, int column, const QString& text) {
  QStringList lines = text.split(u'\n');
  for (QString& line : lines)
    if (line.endsWith(u'\r'))
      line.chop(1);
  // The line break after a spreadsheet's last row ends it, and starts none.
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  if (lines.isEmpty() || !IsInput(column))
    return true;
  // The rows that fall past the end of the table: 5 lines at row 8 of a 10-row table add 3.
  const int added = std::max(row + static_cast<int>(lines.size()) - rowCount(), 0);
  const std::vector<std::string> fresh = journal_.NewCells();

  // Every row as it will be, before any is changed: one cell refused refuses
  // them all.
  std::vector<std::vector<std::string>> pasted;
  // Summed over the whole paste, so that a row that shrinks makes room for one that grows.
  std::ptrdiff_t growth = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int at = row + static_cast<int>(i);
    const bool existing = at < rowCount();
    std::vector<std::string> cells = existing ? journal_.At(at).cells : fresh;
    const QStringList given = lines[i].split(u'\t');
    // Values that reach past the last input column are dropped, so a block copied together with
    // its results can be pasted back.
    for (qsizetype j = 0; j < given.size() && IsInput(column + static_cast<int>(j)); ++j) {
      const std::size_t to = static_cast<std::size_t>(column + j);
      std::string reason;
      // Spaces around a pasted value are cut off here, while setData passes a typed one on as it
      // is.
      const std::optional<std::string> cell =
          journal_.Entered(to, given[j].trimmed().toStdString(), reason);
      if (!cell) {
        return Refuse(QStringLiteral("Вставка не выполнена: строка %1, ").arg(at + 1) +
                      ToQString(reason) + u'.');
      }
      // Each cell as if typed over the one before, so that a load pasted
      // over the other kind of load replaces it.
      cells = journal_.Edited(std::move(cells), to, *cell);
    }
    if (const auto refusal = journal_.RowRefusal(cells)) {
      return Refuse(QStringLiteral("Вставка не выполнена: строка %1: ").arg(at + 1) +
                    ToQString(*refusal) + u'.');
    }
    // A new row counts in full, an existing one by its difference from what it held.
    growth += static_cast<std::ptrdiff_t>(journal_.BytesOf(cells)) -
              (existing ? static_cast<std::ptrdiff_t>(journal_.At(at).bytes) : 0);
    pasted.push_back(std::move(cells));
  }
  if (const auto refusal = journal_.GrowthRefusal(static_cast<std::size_t>(added), growth)) {
    return Refuse(QStringLiteral("Вставка не выполнена, ничего не изменено: ") +
                  ToQString(*refusal) + u'.');
  }

  const int existing = rowCount();
  std::vector<Circuit> appended;
  std::vector<std::pair<int, std::vector<std::string>>> changed;
  for (std::size_t i = 0; i < pasted.size(); ++i) {
    const int at = row + static_cast<int>(i);
    // Rows past the end become circuits for a single insertion. Of the others, a row is kept only
    // if its cells differ or it carries a fault, as in setData.
    if (at >= existing)
      appended.push_back(journal_.Make(std::move(pasted[i])));
    else if (pasted[i] != journal_.At(at).cells || !journal_.At(at).fault.empty())
      changed.emplace_back(at, std::move(pasted[i]));
  }
  // Leaves before the macro begins, since an empty one would still stand on the stack as a step.
  if (appended.empty() && changed.empty())
    return true;
  // Joins the row edits and the insertion into one step for the user.
  undo_.beginMacro(QStringLiteral("Вставка"));
  // The edits hold for rows above the old end, and the insertion goes in at that end, so it shifts
  // none of them.
  for (auto& [at, cells] : changed) PushCells(at, std::move(cells), QStringLiteral("Вставка"));
  if (!appended.empty())
    undo_.push(
        new InsertCommand(*this, existing, std::move(appended), QStringLiteral("Новые строки")));
  undo_.endMacro();
  return true;
}

// All four bounds are inclusive. Each row, the last one too, ends with a line break, which Paste
// takes as an end and not as one more empty row.
QString JournalModel::Copied(int top, int left, int bottom, int right) const {
  QString text;
  for (int row = top; row <= bottom; ++row) {
    QStringList cells;
    // An empty input is copied empty, so that pasted it stays the tab's own.
    for (int column = left; column <= right; ++column) {
      const bool empty = IsInput(column) && journal_.At(row).cells[column].empty();
      cells << (empty ? QString() : OneCell(data(index(row, column), Qt::DisplayRole).toString()));
    }
    text += cells.join(u'\t') + u'\n';
  }
  return text;
}

// The Apply methods do the actual changes for the undo commands, each pairing the journal's change
// with the signals views need. This one announces the whole row, since an edit may replace more
// than one cell.
void JournalModel::ApplyCells(int row, std::vector<std::string> cells) {
  journal_.SetCells(static_cast<std::size_t>(row), std::move(cells));
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void JournalModel::ApplyCircuit(int row, Circuit circuit) {
  // Puts back the circuit with the result it carried, where ApplyCells gives the journal cells
  // alone.
  journal_.Replace(static_cast<std::size_t>(row), std::move(circuit));
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Unlike Load it leaves the undo stack alone, because it is called by a command that sits on that
// stack.
void JournalModel::ApplyAll(std::vector<Circuit> circuits) {
  beginResetModel();
  journal_.Clear();
  journal_.Insert(0, std::move(circuits));
  endResetModel();
}

void JournalModel::ApplyInsert(int at, std::vector<Circuit> circuits) {
  // Qt takes the last row as inclusive, so 2 circuits at 5 are rows 5 to 6. The call must come
  // before the journal changes, and endInsertRows after it.
  beginInsertRows({}, at, at + static_cast<int>(circuits.size()) - 1);
  journal_.Insert(static_cast<std::size_t>(at), std::move(circuits));
  endInsertRows();
}

std::vector<Circuit> JournalModel::ApplyRemove(int at, int count) {
  beginRemoveRows({}, at, at + count - 1);
  // The circuits are handed back so that RemoveCommand can keep them for its undo.
  std::vector<Circuit> removed =
      journal_.Remove(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
  endRemoveRows();
  return removed;
}

void JournalModel::ApplyOrder(const std::vector<std::size_t>& order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Gathered after the signal above, since views may make persistent indexes in answer to it.
  const QModelIndexList before = persistentIndexList();
  std::vector<int> where(order.size());
  // Turns the order round, from old row to new: with {2, 0, 1}, old row 2 is now at 0, and old row
  // 0 at 1.
  for (std::size_t i = 0; i < order.size(); ++i) where[order[i]] = static_cast<int>(i);
  QModelIndexList after;
  for (const QModelIndex& index : before) after << this->index(where[index.row()], index.column());
  journal_.Reorder(order);
  // Moves the selection and the current cell along with their rows. It must be done before
  // layoutChanged, when views read those indexes again.
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace poteri::app
