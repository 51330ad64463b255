// Lines and points on the page: rounding of single coordinates to pixels, the clipping in
// 16-bit integer arithmetic, and the raster rule of DrawLine.
#pragma once

#include "display/arithmetic.h"

namespace vuk {

constexpr int kCurrentColour = -1;

// Integer coordinates, as the program gives its constants.
void DrawLine(int x1, int y1, int x2, int y2, int colour = kCurrentColour, Where where = Where());
// Coordinates as expressions: each is rounded to single when handed over, then to a pixel.
void DrawLine(Ext x1, Ext y1, Ext x2, Ext y2, int colour = kCurrentColour, Where where = Where());

void PlotPoint(Single x, Single y, int colour = kCurrentColour, Where where = Where());
void PlotPoint(Ext x, Ext y, int colour = kCurrentColour, Where where = Where());

// A single as a pixel coordinate: rounded half to even, low 16 bits kept as a signed number;
// a rounded value outside the 32-bit range stops the program with "Overflow".
int PixelCoordinate(Single s, Where where = Where());

}  // namespace vuk
