#pragma once

class QWidget;

namespace zolmer {

// Gives a control its own help context.
void SetHelpContext(QWidget& widget, int context);

// The help context of a control: its own, or that of its nearest enclosing
// control that has one; 0 when none has.
int HelpContextOf(const QWidget* widget);

}  // namespace zolmer
