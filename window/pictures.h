#pragma once

#include <QImage>

class QPainter;

namespace zolmer {

// The program's pictures, painted in code with the sixteen colours of the
// classic display palette. Only the cross-sections carry text, so they need a
// running QGuiApplication; the other pictures can be painted without one.

// Size of a cross-section picture on a notebook page.
inline constexpr int kCrossSectionWidth = 128;
inline constexpr int kCrossSectionHeight = 80;

// Size of the pictures on the Analyze and Synthesize buttons.
inline constexpr int kButtonGlyphWidth = 32;
inline constexpr int kButtonGlyphHeight = 28;

// Size of the program icon.
inline constexpr int kProgramIconSize = 32;

// The cross-section of the line type at `page` (the notebook page index,
// 0 microstrip to 4 slot line) with its dimensions labelled.
QImage CrossSectionPicture(int page);

// A strip on its substrate, a green arrow down, a circuit element.
QImage AnalyzeGlyph();

// A circuit element, a green arrow down, a strip on its substrate.
QImage SynthesizeGlyph();

// A microstrip in perspective: a grey substrate block with a yellow strip
// along its top, painted on a square of kProgramIconSize units; a scaled
// painter paints it at any size.
void PaintProgramIcon(QPainter& p);

// The program icon at kProgramIconSize pixels.
QImage ProgramIcon();

}  // namespace zolmer
