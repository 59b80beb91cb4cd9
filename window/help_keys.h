#pragma once

class QAbstractButton;
class QHBoxLayout;
class QWidget;

namespace zolmer {

class HelpService;

// Opens help topic `context` from `button` and from F1 anywhere in `window`.
void OfferHelp(QWidget& window, QAbstractButton& button, HelpService& help, int context);

// Escape anywhere in `window` closes it, as it closes a dialog.
void CloseOnEscape(QWidget& window);

// Ends a tool window's row of buttons: a stretch, then Help (which offers
// topic `context` as OfferHelp does) and Close (which closes `window`, as
// Escape does).
void AddHelpAndClose(QHBoxLayout& buttons, QWidget& window, HelpService& help, int context);

}  // namespace zolmer
