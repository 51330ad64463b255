// The one way a host's run is followed: a RecordingHost wraps the host the core runs on and
// tells an observer (the run record, the web page's report) of every call before passing it
// on, so that no host forwards its calls by hand and every observer sees them in one order.
#pragma once

#include <optional>

#include "display/host.h"

namespace vuk {

// What follows a run. Each call comes right before the host's own of the same name: at a
// key wait the page is the one the wait shows, before a key is taken.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void AtWait(KeyWait /*why*/) {}
  virtual void EntryBegins() {}
  virtual void SweepAt(SweepKind /*sweep*/, int /*position*/, int /*positions*/) {}
  virtual void Erasing() {}
  virtual void Pausing() {}
  virtual void Beeping() {}
  // The program took a key by a look at the keyboard (Host::PollKey gave one).
  virtual void KeyPolled() {}
};

class RecordingHost final : public Host {
 public:
  RecordingHost(Host& inner, RunObserver& observer) : inner_(inner), observer_(observer) {}

  Key WaitKey(KeyWait why) override {
    observer_.AtWait(why);
    return inner_.WaitKey(why);
  }
  std::optional<Key> PollKey() override {
    const std::optional<Key> key = inner_.PollKey();
    if (key) observer_.KeyPolled();
    return key;
  }
  void DiscardKeys() override { inner_.DiscardKeys(); }
  void Beep() override {
    observer_.Beeping();
    inner_.Beep();
  }
  void Pause() override {
    observer_.Pausing();
    inner_.Pause();
  }
  void Drawn() override { inner_.Drawn(); }
  void Erasing() override {
    observer_.Erasing();
    inner_.Erasing();
  }
  void DrawingLine(int x1, int y1, int x2, int y2) override { inner_.DrawingLine(x1, y1, x2, y2); }
  void ClearStartingDisplay() override { inner_.ClearStartingDisplay(); }
  void EntryBegins() override {
    observer_.EntryBegins();
    inner_.EntryBegins();
  }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    observer_.SweepAt(sweep, position, positions);
    inner_.SweepAt(sweep, position, positions);
  }

 private:
  Host& inner_;
  RunObserver& observer_;
};

}  // namespace vuk
