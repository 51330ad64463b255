// The worksheet of a lesson, laid out once for every renderer (sheet.h): on white paper,
// the pictures of the chosen moments redrawn from their numbers as vectors (the guides, the
// rod, the normals, the centrodes' and the path's points as small discs, the lesson's
// colours darkened to print), the lesson's values, a table of the numbers at those moments,
// questions that ask the student to predict before looking, and an answer key on the last
// page whose values are those of the pictures. Italian or English.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "platform/common/play/numbers_table.h"
#include "platform/common/worksheet/sheet.h"

namespace vuk {

// The moments a worksheet shows by default: the middle position of each sweep the lesson
// reached, and the end. Indices into `rows`.
std::vector<std::size_t> DefaultWorksheetMoments(const std::vector<NumbersRow>& rows);

// The moments `names` names (command_line/moment_names.h, comma separated; empty: the default), or the
// sentence that says which name the lesson has no moment for.
std::variant<std::vector<std::size_t>, std::string> WorksheetMoments(
    const std::string& names, const std::vector<NumbersRow>& rows);

// The worksheet of the run whose moments are `rows`, its lesson entered as `entered`,
// showing the moments `chosen` (indices into `rows`).
Sheet MakeWorksheet(const std::vector<NumbersRow>& rows, const EnteredValues& entered,
                    const std::vector<std::size_t>& chosen, Language language);

// Where the picture of the `n`th chosen moment stands on its page (the page's number from
// 0, and the world's origin and scale there: a world point (x, y) is at
// (originX + x * scale, originY - y * scale) points).
struct PicturePlace {
  std::size_t page = 0;
  float left = 0, top = 0, width = 0, height = 0;
  float originX = 0, originY = 0, scale = 0;
};
PicturePlace WorksheetPicturePlace(std::size_t n);

}  // namespace vuk
