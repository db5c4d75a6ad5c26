// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_model.h"

#include <QBrush>
#include <QColor>
#include <QUndoCommand>
#include <algorithm>
#include <numeric>
#include <optional>

#include "app/qt_text.h"

namespace poteri::app {

namespace {

// The verdict of a circuit that has no section: in the colour of the tab's
// own error memo.
const QColor kNoSectionColour(0xa0, 0x00, 0x00);

// A cell's text as a number, read with a decimal comma or point, for sorting.
std::optional<double> NumberForSorting(const std::string& text) {
  bool read = false;
  const double value = QString::fromStdString(text).replace(u',', u'.').toDouble(&read);
  return read ? std::optional<double>(value) : std::nullopt;
}

// Numbers before texts, numbers by value, texts as the locale orders them.
bool Before(const std::string& a, const std::string& b) {
  const auto x = NumberForSorting(a);
  const auto y = NumberForSorting(b);
  if (x && y)
    return *x < *y;
  if (x || y)
    return x.has_value();
  return QString::localeAwareCompare(ToQString(a), ToQString(b)) < 0;
}

// A spreadsheet's cell holds no tab or line break of its own.
QString OneCell(QString text) {
  text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
  return text;
}

}  // namespace

class CellsCommand : public QUndoCommand {
 public:
  CellsCommand(JournalModel& model, int row, std::vector<std::string> before,
               std::vector<std::string> after, const QString& what, QUndoCommand* parent = nullptr)
      : QUndoCommand(what, parent),
        model_(model),
        row_(row),
        before_(std::move(before)),
        after_(std::move(after)) {}
  void redo() override { model_.ApplyCells(row_, after_); }
  void undo() override { model_.ApplyCells(row_, before_); }

 private:
  JournalModel& model_;
  int row_;
  std::vector<std::string> before_;
  std::vector<std::string> after_;
};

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
    std::sort(rows_.begin(), rows_.end());
    rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());
  }
  void redo() override {
    removed_.clear();
    for (auto row = rows_.crbegin(); row != rows_.crend(); ++row)
      removed_.push_back(std::move(model_.ApplyRemove(*row, 1).front()));
    std::reverse(removed_.begin(), removed_.end());
  }
  void undo() override {
    for (qsizetype i = 0; i < rows_.size(); ++i) model_.ApplyInsert(rows_[i], {removed_[i]});
  }

 private:
  JournalModel& model_;
  QList<int> rows_;  // ascending
  std::vector<Circuit> removed_;
};

class ReorderCommand : public QUndoCommand {
 public:
  ReorderCommand(JournalModel& model, std::vector<std::size_t> order, const QString& what)
      : QUndoCommand(what), model_(model), order_(std::move(order)), inverse_(order_.size()) {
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

const Option* JournalModel::OptionAt(int column) const {
  return IsInput(column) ? journal_.InputColumns()[column] : nullptr;
}

int JournalModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(journal_.Size());
}

int JournalModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0
                          : InputCount() + static_cast<int>(Journal::ResultColumns().size()) + 1;
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return {};
  const Circuit& circuit = journal_.At(index.row());
  const int column = index.column();
  const bool verdict = column == VerdictColumn();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
      if (IsInput(column))
        return ToQString(circuit.cells[column]);
      if (verdict)
        return ToQString(circuit.result.verdict);
      return ToQString(circuit.result.figures[column - InputCount()]);
    case Qt::ToolTipRole:
      return verdict ? QVariant(ToQString(circuit.result.verdict)) : QVariant();
    case Qt::ForegroundRole:
      if (verdict && circuit.result.status != RunStatus::Figures)
        return QBrush(kNoSectionColour);
      return {};
    default:
      return {};
  }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
    return {};
  if (orientation == Qt::Vertical)
    return QString::number(section + 1);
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
  if (IsInput(index.column()))
    flags |= Qt::ItemIsEditable;
  return flags;
}

bool JournalModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
      !IsInput(index.column()))
    return false;
  const std::string text = value.toString().toStdString();
  const Circuit& circuit = journal_.At(index.row());
  if (circuit.cells[index.column()] == text)
    return true;
  PushCells(index.row(), journal_.Edited(circuit.cells, index.column(), text),
            QStringLiteral("Правка «%1»")
                .arg(headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString()));
  return true;
}

void JournalModel::PushCells(int row, std::vector<std::string> cells, const QString& what) {
  undo_.push(new CellsCommand(*this, row, journal_.At(row).cells, std::move(cells), what));
}

void JournalModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount() || journal_.Size() < 2)
    return;
  std::vector<std::size_t> rows(journal_.Size());
  std::iota(rows.begin(), rows.end(), 0);
  const auto text = [&](std::size_t row) {
    return data(index(static_cast<int>(row), column), Qt::DisplayRole).toString().toStdString();
  };
  std::vector<std::string> keys(rows.size());
  for (std::size_t row : rows) keys[row] = text(row);
  std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
    return order == Qt::AscendingOrder ? Before(keys[a], keys[b]) : Before(keys[b], keys[a]);
  });
  if (std::is_sorted(rows.begin(), rows.end()))
    return;
  undo_.push(
      new ReorderCommand(*this, std::move(rows),
                         QStringLiteral("Сортировка по «%1»")
                             .arg(headerData(column, Qt::Horizontal, Qt::DisplayRole).toString())));
}

void JournalModel::Load(std::vector<Circuit> circuits) {
  beginResetModel();
  journal_.Clear();
  journal_.Insert(0, std::move(circuits));
  endResetModel();
  undo_.clear();
}

void JournalModel::InsertCircuits(int at, std::vector<Circuit> circuits, const QString& what) {
  // No more rows than a journal's file may hold.
  circuits.resize(std::min(circuits.size(), kMaxJournalCircuits - journal_.Size()));
  if (circuits.empty())
    return;
  undo_.push(new InsertCommand(*this, at, std::move(circuits), what));
}

void JournalModel::RemoveCircuits(QList<int> rows) {
  if (rows.isEmpty())
    return;
  undo_.push(new RemoveCommand(*this, std::move(rows)));
}

void JournalModel::DuplicateCircuits(QList<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.isEmpty())
    return;
  std::vector<Circuit> copies;
  for (int row : rows) copies.push_back(journal_.At(row));
  InsertCircuits(rows.back() + 1, std::move(copies), QStringLiteral("Копия строк"));
}

bool JournalModel::MoveCircuit(int row, int step) {
  const int to = row + step;
  if (row < 0 || to < 0 || to >= rowCount())
    return false;
  std::vector<std::size_t> order(journal_.Size());
  std::iota(order.begin(), order.end(), 0);
  std::swap(order[row], order[to]);
  undo_.push(new ReorderCommand(*this, std::move(order), QStringLiteral("Перемещение строки")));
  return true;
}

void JournalModel::Paste(int row, int column, const QString& text) {
  QStringList lines = text.split(u'\n');
  for (QString& line : lines)
    if (line.endsWith(u'\r'))
      line.chop(1);
  // The line break after a spreadsheet's last row ends it, and starts none.
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  // Rows past what a journal holds are left out, as a file of them is refused.
  const qsizetype room = static_cast<qsizetype>(kMaxJournalCircuits) - row;
  if (lines.size() > room)
    lines.resize(std::max<qsizetype>(room, 0));
  if (lines.isEmpty() || !IsInput(column))
    return;
  undo_.beginMacro(QStringLiteral("Вставка"));
  const int missing = row + static_cast<int>(lines.size()) - rowCount();
  if (missing > 0) {
    std::vector<Circuit> added(missing, journal_.Make({}));
    InsertCircuits(rowCount(), std::move(added), QStringLiteral("Новые строки"));
  }
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int at = row + static_cast<int>(i);
    std::vector<std::string> cells = journal_.At(at).cells;
    const QStringList pasted = lines[i].split(u'\t');
    for (qsizetype j = 0; j < pasted.size() && IsInput(column + static_cast<int>(j)); ++j) {
      const std::size_t to = static_cast<std::size_t>(column + j);
      // Each cell as if typed over the one before, so that a load pasted
      // over the other kind of load replaces it.
      cells = journal_.Edited(std::move(cells), to, pasted[j].trimmed().toStdString());
    }
    if (cells != journal_.At(at).cells)
      PushCells(at, std::move(cells), QStringLiteral("Вставка"));
  }
  undo_.endMacro();
}

QString JournalModel::Copied(int top, int left, int bottom, int right) const {
  QString text;
  for (int row = top; row <= bottom; ++row) {
    QStringList cells;
    for (int column = left; column <= right; ++column)
      cells << OneCell(data(index(row, column), Qt::DisplayRole).toString());
    text += cells.join(u'\t') + u'\n';
  }
  return text;
}

void JournalModel::ApplyCells(int row, std::vector<std::string> cells) {
  journal_.SetCells(static_cast<std::size_t>(row), std::move(cells));
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void JournalModel::ApplyInsert(int at, std::vector<Circuit> circuits) {
  beginInsertRows({}, at, at + static_cast<int>(circuits.size()) - 1);
  journal_.Insert(static_cast<std::size_t>(at), std::move(circuits));
  endInsertRows();
}

std::vector<Circuit> JournalModel::ApplyRemove(int at, int count) {
  beginRemoveRows({}, at, at + count - 1);
  std::vector<Circuit> removed =
      journal_.Remove(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
  endRemoveRows();
  return removed;
}

void JournalModel::ApplyOrder(const std::vector<std::size_t>& order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<int> where(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) where[order[i]] = static_cast<int>(i);
  QModelIndexList after;
  for (const QModelIndex& index : before) after << this->index(where[index.row()], index.column());
  journal_.Reorder(order);
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace poteri::app
