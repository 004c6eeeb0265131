#pragma once
// The application font: Simplified Chinese glyphs at 9 points, on screen and
// on paper. Set before the main window is built, whose captions are fitted
// to it.
void useWorkstationFont();
