#include "window/help_context.h"

#include <QVariant>
#include <QWidget>

namespace zolmer {
namespace {

constexpr char kHelpContextProperty[] = "helpContext";

}  // namespace

void SetHelpContext(QWidget& widget, int context) {
  widget.setProperty(kHelpContextProperty, context);
}

int HelpContextOf(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const QVariant context = widget->property(kHelpContextProperty);
    if (context.isValid()) return context.toInt();
  }
  return 0;
}

}  // namespace zolmer
