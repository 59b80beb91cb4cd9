#pragma once

#include <QPointer>
#include <QWidget>

#include "window/help_service.h"

class QTextBrowser;

namespace zolmer {

// A window that shows the program's own help pages, with links between them
// and Back and Contents buttons.
class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // Shows the page of a help context: 1 the dielectric page, 2 the
  // conductivity page, 4 the Plot window's page, 5 the Field Check page, 6
  // the Differential Pair page, anything else the page on using the
  // calculator.
  void ShowContext(int context);
  QString CurrentPage() const;

 private:
  QTextBrowser* browser_;
};

// The help service of the running program: one help window, opened on
// demand at the page of the context asked for.
class HtmlHelpService : public HelpService {
 public:
  HtmlHelpService() = default;
  HtmlHelpService(const HtmlHelpService&) = delete;
  HtmlHelpService& operator=(const HtmlHelpService&) = delete;
  ~HtmlHelpService() override;
  void ShowHelp(std::string_view helpFile, int context) override;
  HelpWindow* window() const { return window_; }

 private:
  QPointer<HelpWindow> window_;
};

}  // namespace zolmer
