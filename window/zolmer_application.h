#pragma once

#include <QApplication>

#include "calculator/core/message_sink.h"
#include "window/calculator_names.h"

namespace zolmer {

// The application object. An exception that escapes an event handler is
// caught here, its message shown as an error, and the program goes on.
class ZolmerApplication : public QApplication {
 public:
  ZolmerApplication(int& argc, char** argv);

  // Where escaped exceptions are shown; without a sink they are dropped.
  void SetErrorSink(MessageSink* sink) { errors_ = sink; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void ShowException(const char* text);

  MessageSink* errors_ = nullptr;
};

}  // namespace zolmer
