#pragma once

class QAbstractButton;
class QHBoxLayout;
class QWidget;

namespace zolmer {

class HelpService;

// Opens help topic `context` from `button` and from F1 anywhere in `window`.
void OfferHelp(QWidget& window, QAbstractButton& button, HelpService& help, int context);

// Ends a tool window's row of buttons: a stretch, then Help (which offers
// topic `context` as OfferHelp does) and Close (which closes `window`).
void AddHelpAndClose(QHBoxLayout& buttons, QWidget& window, HelpService& help, int context);

}  // namespace zolmer
