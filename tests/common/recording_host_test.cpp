// Tests of the host wrapper every run is followed through: each call reaches the wrapped
// host, and the observer is told of the ones it follows first, with their arguments.
#include "platform/common/play/recording_host.h"

#include <gtest/gtest.h>

#include <string>

namespace vuk {
namespace {

// Both fakes below append to this one string, so the order of its entries is the order of the
// calls across the two objects. Each entry ends in a space, which the expected text has to match.
std::string log;

class LoggingHost final : public Host {
 public:
  Key WaitKey(KeyWait why) override {
    log += why == KeyWait::SingleKey ? "host:wait(key) " : "host:wait(entry) ";
    // The key differs from PollKey's 'p', so the test can tell which inner call supplied the key
    // it gets back.
    return Key{'k', 0};
  }
  std::optional<Key> PollKey() override {
    log += "host:poll ";
    return Key{'p', 0};
  }
  void DiscardKeys() override { log += "host:discard "; }
  void Beep() override { log += "host:beep "; }
  void Pause() override { log += "host:pause "; }
  void Drawn() override { log += "host:drawn "; }
  void Erasing() override { log += "host:erasing "; }
  // Only the first and last coordinates are logged: (1, 2, 3, 4) leaves "host:line(1..4) ".
  void DrawingLine(int x1, int, int, int y2) override {
    log += "host:line(" + std::to_string(x1) + ".." + std::to_string(y2) + ") ";
  }
  void ClearStartingDisplay() override { log += "host:clear "; }
  void EntryBegins() override { log += "host:entry "; }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    log += "host:sweep(" + std::to_string(static_cast<int>(sweep)) + "," +
           std::to_string(position) + "/" + std::to_string(positions) + ") ";
  }
};

class LoggingObserver final : public RunObserver {
 public:
  void AtWait(KeyWait why) override {
    log += why == KeyWait::SingleKey ? "seen:wait(key) " : "seen:wait(entry) ";
  }
  void EntryBegins() override { log += "seen:entry "; }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    // The sweep is written as its number, in the same form as the host's entry, so the two differ
    // only in their prefix.
    log += "seen:sweep(" + std::to_string(static_cast<int>(sweep)) + "," +
           std::to_string(position) + "/" + std::to_string(positions) + ") ";
  }
  void Erasing() override { log += "seen:erasing "; }
  void Pausing() override { log += "seen:pause "; }
  void Beeping() override { log += "seen:beep "; }
};

TEST(RecordingHost, PassesEveryCallOnAndTellsTheObserverFirst) {
  LoggingHost inner;
  LoggingObserver observer;
  RecordingHost host(inner, observer);
  // The string is a global that outlives any one test, so it is emptied before the first call that
  // counts.
  log.clear();
  // The parentheses around the key keep the macro from splitting its argument at the comma inside
  // the braces.
  EXPECT_EQ(host.WaitKey(KeyWait::SingleKey), (Key{'k', 0}));
  host.WaitKey(KeyWait::Entry);
  EXPECT_EQ(host.PollKey(), (Key{'p', 0}));
  host.DiscardKeys();
  host.Beep();
  host.Pause();
  host.Drawn();
  host.Erasing();
  host.DrawingLine(1, 2, 3, 4);
  host.ClearStartingDisplay();
  host.EntryBegins();
  host.SweepAt(SweepKind::MovingCentrode, 3, 63);
  // Comparing the whole string checks order, arguments and the absence of extra calls at once.
  // Poll, discard, drawn, line and clear leave a host entry alone, as the observer is not told of
  // them.
  EXPECT_EQ(log,
            "seen:wait(key) host:wait(key) seen:wait(entry) host:wait(entry) host:poll "
            "host:discard seen:beep host:beep seen:pause host:pause host:drawn seen:erasing "
            "host:erasing host:line(1..4) host:clear seen:entry host:entry seen:sweep(1,3/63) "
            "host:sweep(1,3/63) ");
}

}  // namespace
}  // namespace vuk
