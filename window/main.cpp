// ZOLMER: the transmission line calculator's window.
#include "window/help_window.h"
#include "window/main_frame.h"
#include "window/message_box_sink.h"
#include "window/screenshots.h"
#include "window/zolmer_application.h"

int main(int argc, char** argv) {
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
