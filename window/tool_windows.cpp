/*
 * Creates tool windows on demand and keeps them by name, so that a later Show brings the same
 * window back. DestroyAll closes before it deletes, so that hiding a window can still save its
 * placement.
 */
#include "window/tool_windows.h"

#include "window/tool_placement.h"

namespace zolmer {

QWidget* ToolWindows::Show(std::string_view name, const Factory& make) {
  auto found = windows_.find(name);
  if (found == windows_.end()) found = windows_.emplace(std::string(name), nullptr).first;
  // The pointer is also null when the window was destroyed elsewhere, since QPointer clears
  // itself; a new one then takes over the entry.
  if (!found->second) {
    QWidget* window = make(&owner_);
    // Closing a tool window hides it; it stays for the next opening.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // Done before the first show, so that the window opens at its saved place.
    KeepToolPlacement(*window, name);
    found->second = window;
  }
  QWidget* window = found->second;
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

QWidget* ToolWindows::Find(std::string_view name) const {
  const auto found = windows_.find(name);
  return found == windows_.end() ? nullptr : found->second.data();
}

void ToolWindows::CloseAll() {
  for (auto& [name, window] : windows_) {
    if (window) window->close();
  }
}

void ToolWindows::DestroyAll() {
  CloseAll();
  for (auto& [name, window] : windows_) delete window.data();
  windows_.clear();
}

}  // namespace zolmer
