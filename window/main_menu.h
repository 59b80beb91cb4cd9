#pragma once

#include <QKeySequence>

#include <functional>
#include <string_view>

class QMenu;

namespace zolmer {

class TMainFrame;

// The Alt letters of the client area's own controls (the notebook's tabs and
// the buttons). No menu of the menu bar may take one as its mnemonic, or its
// Alt key would stop reaching the control.
inline constexpr std::string_view kClientAreaAltLetters = "ASHMPCGL";

// Builds the menu bar of the main window: the one place where the program's
// menus and their entries are listed (see main_menu.cpp for how to add one).
void BuildMainMenu(TMainFrame& frame);

// Adds a menu called `title` (with its "&" mnemonic) to the frame's menu bar.
QMenu& AddMenu(TMainFrame& frame, const char* title);

// Adds an entry called `text` to `menu`; choosing it or pressing `shortcut`
// anywhere in the main window (an entry field with the focus included) runs
// `action`. `name` is the entry's object name, by which tests find it.
void AddEntry(QMenu& menu, const char* name, const char* text, const QKeySequence& shortcut,
              std::function<void()> action);

}  // namespace zolmer
