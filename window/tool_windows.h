#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zolmer {

// The tool windows of the main window, one of each kind, made on first use.
// Each is a window of its own (non-modal) whose parent is the main window,
// so it never outlives it and does not keep the program running once the
// main window has closed.
class ToolWindows {
 public:
  // Makes a tool window for `parent` (it must pass `parent` on as its own
  // parent, with the Qt::Window flag).
  using Factory = std::function<QWidget*(QWidget* parent)>;

  explicit ToolWindows(QWidget& owner) : owner_(owner) {}
  ToolWindows(const ToolWindows&) = delete;
  ToolWindows& operator=(const ToolWindows&) = delete;

  // Shows the tool window called `name`, made with `make` if there is none
  // yet, raised above the others and active. Returns it.
  QWidget* Show(std::string_view name, const Factory& make);

  // The tool window called `name`, or nullptr when it has not been made.
  QWidget* Find(std::string_view name) const;

  // Closes every tool window (each saves what it keeps on closing).
  void CloseAll();
  // Closes and destroys every tool window.
  void DestroyAll();

 private:
  QWidget& owner_;
  std::map<std::string, QPointer<QWidget>, std::less<>> windows_;
};

}  // namespace zolmer
