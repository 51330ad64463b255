// A worksheet's file (--worksheet): the laid-out sheet (platform/common/worksheet.h) drawn
// by cairo as a PDF of A4 pages, or as an SVG that holds every page one below the other, and
// written as a new file (new_file.h).
#pragma once

#include <optional>
#include <string>

#include "platform/common/command_line/options.h"
#include "platform/common/worksheet/sheet.h"
#include "platform/record/new_file.h"

namespace vuk {

// Draws `sheet` into `file`, made before, and commits it; gives the reason when it cannot,
// and then the older file under the name is as it was.
std::optional<std::string> WriteWorksheet(NewFile& file, const Sheet& sheet,
                                          WorksheetFormat format);

}  // namespace vuk
