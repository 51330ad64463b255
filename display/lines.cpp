// TODO(lines): lines and points.
#include "display/lines.h"

#include <stdexcept>

namespace vuk {
void DrawLine(int, int, int, int, int, Where) { throw std::logic_error("DrawLine: not built yet"); }
void DrawLine(Ext, Ext, Ext, Ext, int, Where) { throw std::logic_error("DrawLine: not built yet"); }
void PlotPoint(Single, Single, int, Where) { throw std::logic_error("PlotPoint: not built yet"); }
void PlotPoint(Ext, Ext, int, Where) { throw std::logic_error("PlotPoint: not built yet"); }
int PixelCoordinate(Single, Where) { throw std::logic_error("PixelCoordinate: not built yet"); }
}  // namespace vuk
