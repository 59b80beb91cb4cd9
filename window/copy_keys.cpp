#include "window/copy_keys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <utility>

namespace zolmer {
namespace {

// Whether `widget` edits text of its own, whose Copy the window must leave
// to it.
bool EditsText(const QWidget* widget) {
  if (widget == nullptr) return false;
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return !edit->isReadOnly();
  if (const auto* box = qobject_cast<const QComboBox*>(widget)) return box->isEditable();
  return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

}  // namespace

void CopyOnRequest(QWidget& window, std::function<QString()> text) {
  const auto copyTable = [text = std::move(text)] { QApplication::clipboard()->setText(text()); };
  // The menu entry copies the table whichever control has the focus; the
  // entries have menus of their own. It names the key beside it.
  const QKeySequence keys(QKeySequence::Copy);
  auto* copy =
      new QAction(QStringLiteral("Copy\t") + keys.toString(QKeySequence::NativeText), &window);
  window.addAction(copy);
  window.setContextMenuPolicy(Qt::ActionsContextMenu);
  QObject::connect(copy, &QAction::triggered, &window, copyTable);
  // An entry with the focus normally takes Ctrl+C itself; should the key
  // still reach the window, it copies the entry's selection all the same.
  QObject::connect(new QShortcut(keys, &window), &QShortcut::activated, &window,
                   [&window, copyTable] {
                     QWidget* focus = window.focusWidget();
                     if (!EditsText(focus)) {
                       copyTable();
                     } else if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
                       edit->copy();
                     }
                   });
}

QString TabRow(const QStringList& cells) {
  return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

}  // namespace zolmer
