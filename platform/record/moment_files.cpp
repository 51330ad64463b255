#include "platform/record/moment_files.h"

#include "platform/common/command_line/options.h"
#include "platform/common/worksheet/worksheet.h"
#include "platform/record/worksheet_file.h"

namespace vuk {

std::optional<std::string> MomentFiles::Open() {
  if (!names_.numbers.empty()) {
    if (auto problem = numbers_.Create(names_.numbers)) return problem;
  }
  if (!names_.worksheet.empty()) {
    if (auto problem = worksheet_.Create(names_.worksheet)) return problem;
  }
  return std::nullopt;
}

std::optional<std::string> WriteWhole(NewFile& file, const std::string& text) {
  if (auto problem = file.Write(text.data(), text.size())) {
    file.Discard();
    return problem;
  }
  if (auto problem = file.Commit()) return problem;
  file.SyncFolder();
  return std::nullopt;
}

std::optional<std::string> MomentFiles::Finish() {
  std::optional<std::string> failure;
  const auto keep = [&failure](std::optional<std::string> problem) {
    if (problem && !failure) failure = std::move(problem);
  };
  // Written once already, the player went back from the held end: they are written again.
  if (!names_.numbers.empty() && !numbers_.open()) keep(numbers_.Create(names_.numbers));
  if (!names_.worksheet.empty() && !worksheet_.open()) keep(worksheet_.Create(names_.worksheet));
  if (numbers_.open()) keep(WriteWhole(numbers_, NumbersCsv(table_.rows())));
  if (worksheet_.open()) {
    auto chosen = WorksheetMoments(names_.worksheetAt, table_.rows());
    if (auto* problem = std::get_if<std::string>(&chosen)) {
      worksheet_.Discard();
      keep("cannot make the worksheet: --worksheet-at " + *problem);
    } else {
      const Sheet sheet =
          MakeWorksheet(table_.rows(), table_.entered(), std::get<std::vector<std::size_t>>(chosen),
                        names_.language);
      keep(WriteWorksheet(worksheet_, sheet, *WorksheetFormatOf(names_.worksheet)));
    }
  }
  return failure;
}

}  // namespace vuk
