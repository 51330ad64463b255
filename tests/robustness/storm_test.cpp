// Key storms: the whole program driven by long seeded random key sequences of every kind,
// in process and through the built program; each ends normally, by its error stop or when
// its keys run out, and no entry line ever passes 255 characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "demo/state.h"
#include "display/page.h"
#include "support/entry_watch.h"
#include "support/in_process_run.h"
#include "support/json_read.h"
#include "platform/common/keys/cp437.h"
#include "display/named_keys.h"
#include "platform/common/play/run.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

// The keys without a character the storm presses, by their names.
constexpr Key kKeysWithoutCharacter[] = {
    Named("Left"),      Named("Right"),     Named("Up"),        Named("Down"),
    Named("Home"),      Named("End"),       Named("PgUp"),      Named("PgDn"),
    Named("Ins"),       Named("Del"),       Named("F1"),        Named("F2"),
    Named("F3"),        Named("F4"),        Named("F5"),        Named("F6"),
    Named("F7"),        Named("F8"),        Named("F9"),        Named("F10"),
    Named("F11"),       Named("F12"),       Named("Ctrl+Left"), Named("Ctrl+Right"),
    Named("Ctrl+End"),  Named("Ctrl+Home"), Named("Alt+A"),     Named("Alt+Z"),
    Named("Alt+E"),
};

// Numbers as a user might type them, good and bad, each followed by Enter.
const char* const kTyped[] = {"200", "60", "5", "100", "0",  "-0",    "1E-45", "3.4E38", "-5",
                              "1E6", "2.1", "1", "8",  ".5", "abc", "1E39",  "&HFFFF", "12%",
                              "1.5%", "1 2", "", "-",  "1,2", "30", "0.01", "-3.4E38"};

// A seeded storm of keys of every kind: bursts of typed numbers, lines typed past the 255
// limit, digits and signs, any character, control characters (Ctrl+T among them; Ctrl+C and
// Ctrl+Break rarely, so that runs get past the entries), keys without a character, unknown
// scan codes.
class KeyStorm {
 public:
  // `scriptable`: only keys a key script can give (no unknown scan code, no NUL).
  KeyStorm(unsigned seed, bool scriptable) : random_(seed), scriptable_(scriptable) {}

  Key Next() {
    if (burst_.empty()) Fill();
    const Key k = burst_.front();
    burst_.pop_front();
    return k;
  }

  // A few keys at once, for typing ahead (rarely).
  std::vector<Key> Ahead() {
    std::vector<Key> keys;
    if (Chance(3)) {
      for (int n = Pick(3) + 1; n > 0; --n) keys.push_back(Single());
    }
    return keys;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(int percent) { return Pick(100) < percent; }

  Key Single() {
    const int kind = Pick(100);
    if (kind < 25) return Char("0123456789.-+EeDd "[Pick(18)]);
    if (kind < 45) return Key{static_cast<std::uint8_t>(32 + Pick(224)), 0};
    if (kind < 60) {  // control characters but Ctrl+C
      int c = 1 + Pick(31);
      if (c == 3) c = 13;
      return Key{static_cast<std::uint8_t>(c), 0};
    }
    if (kind < 61) return Chance(50) ? Named("Ctrl+C") : kCtrlBreak;
    if (kind < 90 || scriptable_) return kKeysWithoutCharacter[Pick(std::size(kKeysWithoutCharacter))];
    return Key{0, static_cast<std::uint8_t>(1 + Pick(255))};
  }

  static Key Char(char c) { return Key{static_cast<std::uint8_t>(c), 0}; }

  void Fill() {
    if (Chance(2)) {  // a line run up to the 255 limit and past it, with edits on the way
      for (int n = 240 + Pick(60); n > 0; --n) burst_.push_back(Chance(90) ? Char("0123456789E "[Pick(12)]) : Single());
      burst_.push_back(Named("Enter"));
    } else if (Chance(35)) {
      for (const char* c = kTyped[Pick(std::size(kTyped))]; *c; ++c) burst_.push_back(Char(*c));
      burst_.push_back(Named("Enter"));
    } else {
      burst_.push_back(Single());
    }
  }

  std::mt19937 random_;
  bool scriptable_;
  std::deque<Key> burst_;
};

// The storm's keys at every wait, some typed ahead for PollKey to find, until `keys` are
// spent; every entry watched.
class StormHost : public FakeHost {
 public:
  StormHost(unsigned seed, int presses) : storm_(seed, false), left_(presses) {}

  Key WaitKey(KeyWait why) override {
    const bool entry = why == KeyWait::Entry;
    if (typedAhead.empty()) {
      if (left_ == 0) {
        if (entry) watch.AtEntryWait(true);
        throw ProgramEnd{EndKind::KeysRanOut, {}};
      }
      --left_;
      typedAhead.push_back(storm_.Next());
      for (Key k : storm_.Ahead()) typedAhead.push_back(k);
    }
    const Key key = typedAhead.front();
    typedAhead.pop_front();
    if (entry) {
      // The whole line before a key that ends the entry, and now and then.
      const bool ends = key == Named("Enter") || key == Named("Ctrl+C") || key == kCtrlBreak;
      watch.AtEntryWait(ends || left_ % 32 == 0);
      watch.AfterEntryKey(key);
    }
    return key;
  }

  EntryWatch watch;

 private:
  KeyStorm storm_;
  int left_;
};

constexpr int kStormKeys = 2000;
constexpr unsigned kSeedsPerBlock = 128;

class KeyStormInProcess : public ::testing::TestWithParam<unsigned> {};

TEST_P(KeyStormInProcess, EachRunEndsSoundly) {
  for (unsigned seed = GetParam() * kSeedsPerBlock; seed < (GetParam() + 1) * kSeedsPerBlock; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    StormHost host(seed, kStormKeys);
    const ProgramEnd end = RunProgramOn(host);
    const int status = ExitStatus(end.kind);
    EXPECT_TRUE(status == 0 || status == 1 || status == 3) << status;
    if (end.kind == EndKind::Error) {
      EXPECT_TRUE(end.message == "*Break*" || end.message == "Overflow" ||
                  end.message == "Division by zero")
          << end.message;
    }
    EXPECT_EQ(host.watch.problem(), "");
    EXPECT_LE(host.watch.longest(), kMaxLineLength);
    EXPECT_EQ(host.beeps, host.watch.refused());
    ExpectSoundEnd(end);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyStormInProcess, ::testing::Range(0u, 8u));

// The storm as a key script: characters as UTF-8, Enter and the other keys by name, a few
// keys typed ahead as {Ahead} groups.
std::string Script(unsigned seed, int presses) {
  KeyStorm storm(seed, true);
  std::string script;
  const auto put = [&script](Key k) {
    // Ctrl+J by name too: a line feed in a script is Enter.
    if (k.code == 0 || k.code == 13 || k.code == 10) {
      script.append("{").append(NameOfKey(k).value()).append("}");
    } else if (k.code == '{') {
      script += "{{";
    } else {
      AppendUtf8(CodePointOfCp437(k.code), script);
    }
  };
  for (int i = 0; i < presses; ++i) {
    put(storm.Next());
    const std::vector<Key> ahead = storm.Ahead();
    if (ahead.empty()) continue;
    script += "{Ahead}";
    for (Key k : ahead) put(k);
    script += "{/Ahead}";
  }
  return script;
}

bool SaysKeysUnused(const std::string& err) {
  return err.find("of the key script not used") != std::string::npos;
}

// Storms through the built program: the script parses, the run ends with status 0, 1 or 3,
// and its state file says the same.
TEST(KeyStormEndToEnd, EachRunEndsWithItsStatusAndState) {
  for (unsigned seed = 1000; seed < 1032; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ScratchDir dir;
    {
      std::ofstream file(dir.File("storm.keys"), std::ios::binary);
      file << Script(seed, kStormKeys);
    }
    const RunResult r =
        RunVuk(dir, {"--headless", "--keys-file", "storm.keys", "--state", "state.json"});
    ASSERT_TRUE(r.status == 0 || r.status == 1 || r.status == 3) << r.status << ": " << r.err;
    // Standard error: one line when the keys ran out, or when the run ended normally with
    // keys of the storm unused; nothing otherwise.
    const bool said = r.status == 3 || (r.status == 0 && SaysKeysUnused(r.err));
    EXPECT_EQ(!r.err.empty(), said) << r.err;
    EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    const auto state = ParseJson(ReadFile(dir.File("state.json")));
    ASSERT_TRUE(state.has_value());
    const std::u32string ends[] = {U"normal", U"error", U"", U"keys ran out"};
    EXPECT_EQ(state->Member("end")->string, ends[r.status]);
  }
}

}  // namespace
}  // namespace vuk
