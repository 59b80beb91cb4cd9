// ZOLMER: the transmission line calculator's window.
#include <cstddef>
#include <iostream>
#include <span>

#include "fields/allocator.h"
#include "window/help_window.h"
#include "window/information_options.h"
#include "window/main_frame.h"
#include "window/message_box_sink.h"
#include "window/screenshots.h"
#include "window/zolmer_application.h"

int main(int argc, char** argv) {
  fields::KeepFreedMemoryForNextSolves();
  if (const auto code = zolmer::AnswerInformationOptions(
          std::span(argv + 1, static_cast<std::size_t>(argc - 1)), std::cout)) {
    return *code;
  }
  zolmer::MessageBoxSink messages;
  zolmer::ZolmerApplication app(argc, argv);
  app.SetErrorSink(&messages);
  zolmer::HtmlHelpService help;

  zolmer::TMainFrame window(messages, help);
  if (const auto folder = zolmer::ScreenshotFolder(app.arguments())) {
    return zolmer::SaveScreenshots(window, help, *folder);
  }
  window.show();
  return app.exec();
}
