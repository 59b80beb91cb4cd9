#pragma once

class QAbstractButton;
class QWidget;

namespace zolmer {

class HelpService;

// Opens help topic `context` from `button` and from F1 anywhere in `window`.
void OfferHelp(QWidget& window, QAbstractButton& button, HelpService& help, int context);

}  // namespace zolmer
