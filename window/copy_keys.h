#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zolmer {

// Ctrl+C anywhere in `window`, and a Copy entry in its context menu, put
// `text()` on the clipboard: the window's table as tab-separated text, one
// row per line, which a spreadsheet pastes into cells. Ctrl+C in a text
// entry still copies the entry's selection.
void CopyOnRequest(QWidget& window, std::function<QString()> text);

// Cells as one tab-separated line of such a table, ended by a line break.
QString TabRow(const QStringList& cells);

}  // namespace zolmer
