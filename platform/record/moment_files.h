// The outputs made from the numbers of every moment of a run: the table as CSV (--numbers)
// and the worksheet (--worksheet, --worksheet-at). Their temporaries are made before the
// run, so an unwritable place fails before it starts; the run as it finally went is written
// at its end.
#pragma once

#include <optional>
#include <string>

#include "demo/lesson_texts.h"
#include "platform/common/play/numbers_table.h"
#include "platform/record/new_file.h"

namespace vuk {

struct MomentFileNames {
  std::string numbers;                    // empty: no CSV
  std::string worksheet;                  // empty: no worksheet
  std::string worksheetAt;                // the worksheet's moments; empty: the default
  Language language = Language::Italian;  // the worksheet's
};

class MomentFiles {
 public:
  void Ask(MomentFileNames names) { names_ = std::move(names); }
  // Whether any is asked: the table is kept only then.
  bool asked() const { return !names_.numbers.empty() || !names_.worksheet.empty(); }

  // Makes the temporaries; gives the reason when one cannot be made.
  std::optional<std::string> Open();
  NumbersTable& table() { return table_; }
  // Writes the files from the table, the run ended; gives the first failure.
  std::optional<std::string> Finish();

 private:
  MomentFileNames names_;
  NumbersTable table_;
  NewFile numbers_, worksheet_;
};

// Writes `text` into `file`, made before, and commits it.
std::optional<std::string> WriteWhole(NewFile& file, const std::string& text);

}  // namespace vuk
