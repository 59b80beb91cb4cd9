#pragma once

#include <QFocusEvent>
#include <QLineEdit>

#include <functional>

namespace zolmer {

// An entry that tells when the focus leaves it, after it has finished
// its own handling of the focus change (so that a handler that puts the
// focus back and selects the text is not undone).
class EntryEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  // Called with the reason of every focus loss.
  std::function<void(Qt::FocusReason)> onExit;

 protected:
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    if (onExit) onExit(event->reason());
  }
};

}  // namespace zolmer
