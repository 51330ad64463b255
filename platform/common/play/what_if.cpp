#include "platform/common/play/what_if.h"

#include <algorithm>
#include <cstdio>

#include "demo/state.h"
#include "display/conversion.h"
#include "platform/common/keys/scripted_keyboard.h"
#include "platform/common/play/moment_lookup.h"
#include "platform/common/play/moment_stop.h"
#include "platform/common/play/replay.h"
#include "platform/common/play/run.h"

namespace vuk {
namespace {

// A lesson by its values, run silently: the lesson types each value as its entry asks and
// answers every single-key wait with Enter, as a headless lesson does.
class LessonRunHost final : public Host {
 public:
  explicit LessonRunHost(const LessonValues& lesson)
      : keyboard_({}, LessonTyping(lesson, true)) {}

  Key WaitKey(KeyWait why) override {
    if (const std::optional<Key> key = keyboard_.KeyFor(why)) {
      keys.push_back({*key, false});
      return *key;
    }
    const LessonTyping& typing = *keyboard_.lesson();
    throw ProgramEnd{EndKind::KeysRanOut, why == KeyWait::Entry ? typing.Stuck() : ""};
  }
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override {}
  void Pause() override {}
  void ClearStartingDisplay() override {}
  void EntryBegins() override { keyboard_.EntryBegins(); }

  // Whether the lesson stopped because the program asked again for a value it typed.
  bool Refused() const { return keyboard_.lesson()->Refused(); }

  std::vector<ScriptedKey> keys;  // those taken, as a key script presses them

 private:
  ScriptedKeyboard keyboard_;
};

struct LessonLearnt {
  std::vector<Moment> moments;
  std::vector<ScriptedKey> keys;
  std::string stuck;
  bool refused = false;  // stuck at an entry that refused the lesson's value
};

LessonLearnt Learn(const LessonValues& lesson, Language language) {
  LessonRunHost host(lesson);
  MomentList list;
  RecordingHost followed(host, list);
  const ProgramEnd end = RunProgramOn(followed, language);
  LessonLearnt learnt;
  if (end.kind == EndKind::KeysRanOut) {
    learnt.stuck = end.message;
    learnt.refused = host.Refused();
  } else {
    list.Ended();
  }
  learnt.moments = list.moments();
  learnt.keys = std::move(host.keys);
  return learnt;
}

// The last position of `sweep` among `moments` (0: never reached).
int PositionsOf(const std::vector<Moment>& moments, SweepKind sweep) {
  int positions = 0;
  for (const Moment& m : moments) {
    if (m.point.stage == Stage::Sweep && m.point.sweep == sweep) {
      positions = std::max(positions, m.point.position);
    }
  }
  return positions;
}

// The first moment of `phase` in `moments`, or moments.size().
std::size_t FirstOf(const std::vector<Moment>& moments, Phase phase) {
  const auto found = std::find_if(moments.begin(), moments.end(),
                                  [phase](const Moment& m) { return PhaseOf(m) == phase; });
  return static_cast<std::size_t>(found - moments.begin());
}

// Whether the entry reads `text` back as `value`.
bool ReadsBack(const char* text, float value) {
  const Conversion back = ConvertLine(text);
  return back.status == ConversionStatus::Ok && back.value == value;
}

}  // namespace

std::string TypedText(float value) {
  char text[64];
  // Plain decimals where they are short ("200", "0.1"), else with an exponent ("1e+30");
  // nine significant digits always read back.
  const float size = value < 0 ? -value : value;
  if (size == 0 || (size >= 1e-4f && size < 1e7f)) {
    for (int decimals = 0; decimals <= 12; ++decimals) {
      std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
      if (ReadsBack(text, value)) return text;
    }
  }
  for (int digits = 1; digits < 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (ReadsBack(text, value)) return text;
  }
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}


std::vector<std::string> ProgramAnswer(WhatIfRefusal refusal) {
  switch (refusal) {
    case WhatIfRefusal::RedoFromStart:
      return {"Redo from start"};
    case WhatIfRefusal::Overflow:
      return {"Overflow", "Redo from start"};
    case WhatIfRefusal::TypeMismatch:
      return {"Type mismatch", "Redo from start"};
    default:
      return {};
  }
}

std::vector<Moment> MomentsOfLesson(const LessonValues& lesson, Language language,
                                    std::string* stuck) {
  LessonLearnt learnt = Learn(lesson, language);
  if (stuck != nullptr) *stuck = learnt.stuck;
  return std::move(learnt.moments);
}

void ShowLessonMoment(const LessonValues& lesson, std::size_t moment, Language language) {
  LessonRunHost host(lesson);
  MomentStop stop(moment, {});
  RecordingHost stopped(host, stop);
  RunProgramOn(stopped, language);
}

std::size_t SameMoment(const std::vector<Moment>& before, std::size_t at,
                       const std::vector<Moment>& now) {
  if (now.empty()) return 0;
  const std::size_t last = now.size() - 1;
  const Moment& moment = before.at(at);
  const Phase phase = PhaseOf(moment);
  const std::size_t first = FirstOf(now, phase);
  if (phase == Phase::End || first == now.size()) return last;
  if (moment.point.stage != Stage::Sweep) {
    // The introduction or an entry: its moment by its place in the phase, within the
    // phase's moments now (the key of the entry being typed, say).
    const std::size_t offset = at - FirstOf(before, phase);
    std::size_t count = 0;
    while (first + count < now.size() && PhaseOf(now[first + count]) == phase) ++count;
    return first + std::min(offset, count - 1);
  }
  // Position k of n becomes max(1, round(k * n' / n)) of n', halves rounded up.
  const SweepKind sweep = moment.point.sweep;
  const long long n = std::max(1, PositionsOf(before, sweep));
  const long long nNow = PositionsOf(now, sweep);
  const long long k = moment.point.position;
  const long long kNow = std::clamp((2 * k * nNow + n) / (2 * n), 1LL, std::max(1LL, nNow));
  for (std::size_t i = first; i < now.size(); ++i) {
    const LessonPoint& p = now[i].point;
    if (p.stage == Stage::Sweep && p.sweep == sweep && p.position == kNow) return i;
  }
  return last;
}

WhatIfRefusal RefusalOf(const std::vector<Moment>& moments, std::size_t at, Entry entry,
                        std::string_view text, std::optional<float> rodLength) {
  moments.at(at);  // a moment of the lesson, or std::out_of_range
  if (text.find_first_not_of(" \t") == std::string_view::npos) return WhatIfRefusal::NoValue;
  const Conversion line = ConvertLine(text);
  switch (line.status) {
    case ConversionStatus::Ok:
      break;
    case ConversionStatus::NotANumber:
      return WhatIfRefusal::RedoFromStart;
    case ConversionStatus::Overflow:
      return WhatIfRefusal::Overflow;
    case ConversionStatus::TypeMismatch:
      return WhatIfRefusal::TypeMismatch;
  }
  // A line the entry cannot hold (a character no key types, a comma) is not a number either.
  LessonValues typed;
  typed.values[0] = std::string(text);
  if (std::holds_alternative<std::string>(ParseLesson(WriteLesson(typed)))) {
    return WhatIfRefusal::RedoFromStart;
  }
  if (entry != Entry::AP) return WhatIfRefusal::None;
  const auto atAp = [](const Moment& m) { return PhaseOf(m) == Phase::AP; };
  if (std::none_of(moments.begin(), moments.begin() + static_cast<long>(at) + 1, atAp)) {
    return WhatIfRefusal::ApNotReached;
  }
  // The program's own test, 0 <= AP <= L.
  if (rodLength && !(line.value >= 0 && line.value <= *rodLength)) {
    return WhatIfRefusal::ApOutOfRange;
  }
  return WhatIfRefusal::None;
}

std::vector<ScriptedKey> KeysOfLesson(const LessonValues& lesson, Language language) {
  return Learn(lesson, language).keys;
}

std::variant<Opening, std::string> OpenAt(std::string_view at,
                                          const std::vector<ScriptedKey>& script,
                                          const std::optional<LessonValues>& lesson,
                                          Language language) {
  const auto name = ParseMomentName(at);
  if (const auto* problem = std::get_if<std::string>(&name)) return *problem;
  Opening opening{lesson ? KeysOfLesson(*lesson, language) : script, 0};
  Player learnt;
  Learn(learnt, opening.keys, language);
  const auto found = FindMoment(std::get<MomentName>(name), learnt.moments());
  if (const auto* problem = std::get_if<std::string>(&found)) return *problem;
  opening.moment = std::get<std::size_t>(found);
  return opening;
}

WhatIfRun ChangeValue(const LessonValues& lesson, const std::vector<Moment>& moments,
                      std::size_t at, Entry entry, std::string_view text, Language language,
                      bool shown) {
  WhatIfRun run;
  run.refusal = RefusalOf(moments, at, entry, text, std::nullopt);
  if (run.refusal != WhatIfRefusal::None) return run;
  run.lesson = lesson;
  run.lesson.values[static_cast<int>(entry)] = std::string(text);
  LessonLearnt learnt = Learn(run.lesson, language);
  if (learnt.refused && entry == Entry::AP &&
      PhaseOf(learnt.moments.back()) == Phase::AP) {
    // The program asks for AP again, without a word, when it is not within 0 and L. The page
    // is shown again as it was.
    if (shown) ShowLessonMoment(lesson, at, language);
    WhatIfRun refused;
    refused.refusal = WhatIfRefusal::ApOutOfRange;
    return refused;
  }
  run.moments = std::move(learnt.moments);
  run.keys = std::move(learnt.keys);
  run.stuck = std::move(learnt.stuck);
  run.moment = SameMoment(moments, at, run.moments);
  // The learning run left the page at the new lesson's last moment.
  if (shown && run.moment + 1 != run.moments.size()) {
    ShowLessonMoment(run.lesson, run.moment, language);
  }
  return run;
}

LessonValues LessonOfRun(const std::vector<ScriptedKey>& keys, Language language) {
  // The keys as the run took them, each with its wait and the entries begun before it.
  class TakingHost final : public Host {
   public:
    explicit TakingHost(const std::vector<ScriptedKey>& keys) : keyboard_(keys) {}
    Key WaitKey(KeyWait why) override {
      const std::optional<Key> key = keyboard_.KeyFor(why);
      if (!key) throw ProgramEnd{EndKind::KeysRanOut, {}};
      taken.push_back({*key, why, entriesBegun, false});
      return *key;
    }
    std::optional<Key> PollKey() override {
      const std::optional<Key> key = keyboard_.Poll();
      if (key) taken.push_back({*key, KeyWait::SingleKey, entriesBegun, true});
      return key;
    }
    void DiscardKeys() override { keyboard_.Discard(); }
    void Beep() override {}
    void Pause() override {}
    void ClearStartingDisplay() override {}
    void EntryBegins() override { ++entriesBegun; }
    void SweepAt(SweepKind sweep, int, int) override {
      swept = true;
      ellipsograph = ellipsograph || sweep == SweepKind::Ellipsograph;
    }

    std::vector<TakenKey> taken;
    int entriesBegun = 0;
    bool swept = false;
    bool ellipsograph = false;

   private:
    ScriptedKeyboard keyboard_;
  };
  TakingHost host(keys);
  RunProgramOn(host, language);
  if (std::optional<LessonValues> lesson = LessonOfKeys(host.taken)) return *lesson;
  // Each entry got past: YA, XB and STEP once the next entry has begun, STEP also once the
  // first sweep turns, AP once the ellipsograph does.
  LessonValues values;
  const Single* stored[] = {&YA, &XB, &STEP, &AP};
  const bool past[] = {host.entriesBegun > 1, host.entriesBegun > 2, host.entriesBegun > 3 || host.swept,
                       host.ellipsograph};
  for (int e = 0; e < 4; ++e) {
    if (past[e]) values.values[e] = TypedText(stored[e]->value());
  }
  return values;
}

}  // namespace vuk
