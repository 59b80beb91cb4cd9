#include "window/message_box_sink.h"
#include "window/qt_text.h"

#include <QApplication>
#include <QMessageBox>

namespace zolmer {

void MessageBoxSink::ShowError(std::string_view text, MessageButton button) {
  const QMessageBox::StandardButton only =
      button == MessageButton::Cancel ? QMessageBox::Cancel : QMessageBox::Ok;
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), ToQString(text),
                  only, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace zolmer
