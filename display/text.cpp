// TODO(text): the text services.
#include "display/text.h"

#include <stdexcept>

namespace vuk {
void SetScreenMode(int, Where) { throw std::logic_error("SetScreenMode: not built yet"); }
void ClearScreen() { throw std::logic_error("ClearScreen: not built yet"); }
void SetColour(int, Where) { throw std::logic_error("SetColour: not built yet"); }
void Locate(int, int, Where) { throw std::logic_error("Locate: not built yet"); }
void PrintLine(std::string_view) { throw std::logic_error("PrintLine: not built yet"); }
void PrintText(std::string_view) { throw std::logic_error("PrintText: not built yet"); }
void PrintNumber(Ext, Where) { throw std::logic_error("PrintNumber: not built yet"); }
void NewLine() { throw std::logic_error("NewLine: not built yet"); }
void PrintCharacters(std::string_view) { throw std::logic_error("PrintCharacters: not built yet"); }
void DrawGlyph(int, int, unsigned char, int) { throw std::logic_error("DrawGlyph: not built yet"); }
void XorGlyph(int, int, unsigned char, int) { throw std::logic_error("XorGlyph: not built yet"); }
}  // namespace vuk
