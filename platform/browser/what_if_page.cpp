#include "platform/browser/what_if_page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <variant>

#include "platform/browser/host.h"
#include "platform/common/play/lesson_values_at.h"
#include "platform/common/play/moment_lookup.h"
#include "platform/common/play/replay.h"
#include "platform/common/play/sweep_drag.h"
#include "platform/common/play/what_if.h"
// The shared state last: its variables' names would shadow the entries'.
#include "demo/state.h"

namespace vuk {
namespace {

constexpr int kEntries = 4;
constexpr int kValueBytes = 256;

// what_if.js (VukWhatIf): the change the page asks for (its entry by Entry, -1 for none),
// the values it shows, a refusal, and a bad ?at=.
EM_JS(int, TakeWhatIfChange, (char* text, int size), {
  const change = VukWhatIf.takeChange();
  if (change.entry >= 0) stringToUTF8(change.text, text, size);
  return change.entry;
});
EM_JS(void, ShowWhatIfValues, (const char* values), { VukWhatIf.values(UTF8ToString(values)); });
EM_JS(void, ShowWhatIfRefusal, (int entry, const char* kind, const char* answer),
      { VukWhatIf.refused(entry, UTF8ToString(kind), UTF8ToString(answer)); });
EM_JS(int, AtMomentBytes, (),
      { return VukPage.atMoment === null ? -1 : lengthBytesUTF8(VukPage.atMoment); });
EM_JS(void, CopyAtMoment, (char* to, int size), { stringToUTF8(VukPage.atMoment, to, size); });
EM_JS(double, PageAutoSeconds, (), { return VukPage.autoSeconds; });
// The page point the sweep's drawn end was dragged to last, not yet taken (0: none).
EM_JS(int, TakeSweepDragPoint, (double* point), {
  const at = VukWhatIf.takeSweepDrag();
  if (at === null) return 0;
  HEAPF64[point >> 3] = at.x;
  HEAPF64[(point >> 3) + 1] = at.y;
  return 1;
});
EM_JS(void, ReportBadMoment, (const char* problem), { VukWhatIf.badMoment(UTF8ToString(problem)); });

const char* RefusalName(WhatIfRefusal refusal) {
  switch (refusal) {
    case WhatIfRefusal::RedoFromStart: return "redo";
    case WhatIfRefusal::Overflow: return "overflow";
    case WhatIfRefusal::TypeMismatch: return "typeMismatch";
    case WhatIfRefusal::ApOutOfRange: return "apRange";
    case WhatIfRefusal::ApNotReached: return "apNotReached";
    case WhatIfRefusal::NoValue: return "noValue";
    case WhatIfRefusal::None: break;
  }
  return "";
}

void SayRefusal(Entry entry, WhatIfRefusal refusal) {
  std::string answer;
  for (const std::string& line : ProgramAnswer(refusal)) {
    answer += (answer.empty() ? "" : "\n") + line;
  }
  ShowWhatIfRefusal(static_cast<int>(entry), RefusalName(refusal), answer.c_str());
}

// "x,y": the page point of the end a sweep draws moving at `moment`, empty when it is no
// sweep's position.
std::string DrawnEndText(const Moment& moment) {
  const std::optional<Vec2> end = DrawnEndAt(moment, StoredSweepRod());
  if (!end) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f,%.2f", static_cast<double>(end->x + 320),
                static_cast<double>(240 - end->y));
  return text;
}

}  // namespace

void TakeSweepDrag(const Player& player, PlayerInputs& inputs) {
  double point[2] = {};
  if (TakeSweepDragPoint(point) == 0) return;
  // From the moment the last control asked for: a drag goes on from where it went.
  const std::optional<std::size_t> moment = NearestSweepMoment(
      player.moments(), player.target(), StoredSweepRod(), {point[0] - 320, 240 - point[1]});
  if (moment && *moment != player.target()) {
    inputs.Control(PlayerControl::GoTo, static_cast<int>(*moment));
  }
}

void BrowserHost::ReportWhatIf() {
  const std::vector<Moment>& moments = played_->player().moments();
  if (moments.empty()) return;
  const std::size_t at = played_->player().current();
  // "YA|XB|STEP|AP|L|pppp|r|name|end": the values got past (else the address's, or empty), L
  // once STEP is past, p each entry past, r AP reached (it can be changed), and the moment's
  // name as ?at= takes it, and in a sweep the page point of the end it draws moving (x,y).
  const ValuesAt values = ReadValuesAt(moments, at, values_);
  std::string text;
  std::string past;
  for (int e = 0; e < kEntries; ++e) {
    text += values.texts[static_cast<std::size_t>(e)] + '|';
    past += values.past[static_cast<std::size_t>(e)] ? '1' : '0';
  }
  if (values.rodLength) text += TypedText(*values.rodLength);
  text += '|' + past + '|' + (values.apReached ? "1" : "0") + '|' + MomentNameOf(moments, at) +
          '|' + DrawnEndText(moments[at]);
  if (text != whatIfValues_) {
    whatIfValues_ = text;
    ShowWhatIfValues(text.c_str());
  }
}

void BrowserHost::TakeWhatIf() {
  const std::vector<Moment>& moments = played_->player().moments();
  if (moments.empty()) return;
  const std::size_t at = played_->player().current();
  ReportWhatIf();
  const bool apReached = EntryBegun(moments, at, Entry::AP);
  char typed[kValueBytes] = {};
  const int entry = TakeWhatIfChange(typed, kValueBytes);
  if (entry < 0 || entry >= kEntries) return;
  const Entry changed = static_cast<Entry>(entry);
  const std::optional<float> rod =
      apReached ? std::optional<float>(L.value()) : std::nullopt;
  const WhatIfRefusal refusal = RefusalOf(moments, at, changed, typed, rod);
  if (refusal != WhatIfRefusal::None) {
    SayRefusal(changed, refusal);
    return;
  }
  throw LessonChanged{changed, typed, played_->player().kept(), values_, moments, at};
}

void BrowserHost::StartAt(std::vector<ScriptedKey> keys, std::optional<LessonValues> values,
                          std::size_t moment, Language lesson) {
  lesson_ = lesson;
  const double autoSeconds = PageAutoSeconds();  // ?auto=, -1 when not given
  Player player(autoSeconds >= 0 ? std::optional<double>(autoSeconds) : std::nullopt);
  Learn(player, std::move(keys), lesson);
  // The entries begun by the moment are the kept keys'; the lesson types only the later ones.
  if (values && !player.moments().empty()) {
    for (int e = 0; e < kEntries; ++e) {
      if (EntryBegun(player.moments(), moment, static_cast<Entry>(e))) values->values[e].reset();
    }
  }
  values_ = values;
  whatIfValues_.clear();
  player.Restart();
  player.StartRun();  // from the first moment, so that even the last is gone to
  player.GoTo(moment);
  if (player.play() == PlayState::Playing) player.SetPlay(PlayState::Paused);  // ?auto
  // The played host's run goes to the moment silently, on the learnt keys alone.
  std::optional<LessonTyping> typing;
  if (values) typing.emplace(std::move(*values), false);
  played_.emplace(screen_, std::move(player), std::vector<ScriptedKey>{}, std::move(typing));
  played_->Follow(*this);
  screen_.Attach(*played_, [this] { TakeWhatIf(); });
  screen_.NewRun();
  NewGif();  // its frames up to the moment are taken as the run goes there
  BeginRun();
  report_.Quiet(true);
}

void ChangeLesson(BrowserHost& host, const LessonChanged& change, Language language) {
  const LessonValues values = LessonKept(change.keysSoFar, change.address, language);
  // The same moment is found from the player's own moments: they are the lesson's (the same
  // phases and positions), whoever typed it.
  WhatIfRun run = ChangeValue(values, change.moments, change.at, change.entry, change.text,
                              language, /*shown=*/false);
  if (run.refusal != WhatIfRefusal::None) {
    SayRefusal(change.entry, run.refusal);
    const std::vector<ScriptedKey> keys = KeysOfLesson(values, language);
    Player learnt;
    Learn(learnt, keys, language);
    host.StartAt(keys, values, SameMoment(change.moments, change.at, learnt.moments()),
                 language);
    return;
  }
  host.StartAt(std::move(run.keys), run.lesson, run.moment, language);
}

bool StartAtAddressMoment(BrowserHost& host, const std::vector<ScriptedKey>& script,
                          const std::optional<LessonValues>& values, Language language) {
  const int bytes = AtMomentBytes();
  if (bytes < 0) return false;
  std::string text(static_cast<std::size_t>(bytes) + 1, '\0');
  CopyAtMoment(text.data(), bytes + 1);
  text.resize(static_cast<std::size_t>(bytes));
  auto opening = OpenAt(text, script, values, language);
  if (const auto* problem = std::get_if<std::string>(&opening)) {
    ReportBadMoment(problem->c_str());
    return false;
  }
  Opening& at = std::get<Opening>(opening);
  host.StartAt(std::move(at.keys), values, at.moment, language);
  return true;
}

}  // namespace vuk
