#include "platform/browser/page_data.h"

#include <emscripten.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/browser/page_report.h"
#include "platform/common/play/numbers_table.h"
#include "platform/common/play/recording_host.h"
#include "platform/common/play/run.h"
#include "platform/common/keys/scripted_keyboard.h"
#include "platform/common/worksheet/worksheet.h"
#include "platform/common/worksheet/worksheet_svg.h"

namespace vuk {
namespace {

// The pages' SVG documents are joined by form feeds, which none of them holds.
EM_JS(void, KeepData, (const char* csv, const char* pages),
      { VukData.keep(UTF8ToString(csv), UTF8ToString(pages)); });

// The keys pressed by the headless rule, and nothing else.
class KeysOnly final : public Host {
 public:
  explicit KeysOnly(std::vector<ScriptedKey> keys) : keyboard_(std::move(keys)) {}
  Key WaitKey(KeyWait why) override {
    if (const std::optional<Key> key = keyboard_.KeyFor(why)) return *key;
    throw ProgramEnd{EndKind::KeysRanOut, {}};
  }
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override {}
  void Pause() override {}
  void ClearStartingDisplay() override {}

 private:
  ScriptedKeyboard keyboard_;
};

}  // namespace

void KeepRunData(const std::vector<ScriptedKey>& keys, Language lesson) {
  static std::vector<ScriptedKey> keptKeys;
  static std::optional<std::pair<Language, Language>> keptLanguages;  // the lesson's, the page's
  const Language language = PageLanguage();
  if (keptLanguages == std::pair{lesson, language} && keys == keptKeys) return;
  keptKeys = keys;
  keptLanguages = std::pair{lesson, language};
  KeysOnly host(keys);
  NumbersTable table;
  RecordingHost recorded(host, table);
  RunProgramOn(recorded, lesson);
  table.Ended();
  const Sheet sheet =
      MakeWorksheet(table.rows(), table.entered(), DefaultWorksheetMoments(table.rows()), language);
  std::string pages;
  for (const SheetPage& page : sheet.pages)
    pages += (pages.empty() ? "" : "\f") + SheetPageSvg(page);
  KeepData(NumbersCsv(table.rows()).c_str(), pages.c_str());
}

}  // namespace vuk
