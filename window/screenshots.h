#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zolmer {

class HtmlHelpService;
class TMainFrame;

// The folder given with "--screenshots <folder>", used to make the pictures
// of the documentation; nothing when the switch is absent.
std::optional<QString> ScreenshotFolder(const QStringList& arguments);

// Shows the window, analyses the line on each page and saves a picture of
// each page, of the Plot window (first page), of the Field Check,
// Differential Pair and Stack-up windows with their answers, and of the help
// window into
// `folder`. Returns the
// program's exit code.
int SaveScreenshots(TMainFrame& window, HtmlHelpService& help, const QString& folder);

}  // namespace zolmer
