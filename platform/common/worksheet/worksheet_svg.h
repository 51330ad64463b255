// A page of a sheet (sheet.h) as an SVG document of its own, A4 in millimetres, for the web
// page's print: the same lines, discs and text cairo draws natively.
#pragma once

#include <string>

#include "platform/common/worksheet/sheet.h"

namespace vuk {

std::string SheetPageSvg(const SheetPage& page);

}  // namespace vuk
