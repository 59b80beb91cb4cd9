/*
 * Runs Qt's event delivery inside a try block, turning an exception from a handler into an error
 * message.
 */
#include "window/zolmer_application.h"

#include <exception>

#include "window/calculator_panel.h"

namespace zolmer {
namespace {

constexpr char kUnknownExceptionText[] = "Unexpected error";

}  // namespace

// QApplication keeps using argc and argv, so both must outlive this object.
ZolmerApplication::ZolmerApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("zolmer"));
  setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
}

bool ZolmerApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error.what());
  } catch (...) {
    ShowException(kUnknownExceptionText);
  }
  // After an exception the event is reported as not handled, whatever the receiver did before
  // throwing.
  return false;
}

void ZolmerApplication::ShowException(const char* text) {
  if (errors_ != nullptr) errors_->ShowError(text, MessageButton::Ok);
}

}  // namespace zolmer
