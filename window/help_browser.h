#pragma once

#include <QTextBrowser>

namespace zolmer {

// A text browser for the program's help pages: a page's material-table
// markers are replaced by the tables of the material presets as the page is
// loaded, so the help and the presets share one table.
class HelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace zolmer
