// A run followed moment by moment as every observer follows it: the list of its moments, and
// the stop that ends it at the moment asked for (--at), before any observer after it sees that
// moment, so that the run's outputs are those of the run up to it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/common/play/moments.h"
#include "platform/common/play/recording_host.h"

namespace vuk {

// Every moment of a run, in order. Ended() adds the end, where the run ended by its program
// (not when a key script ran out: the wait it ran out at is then the last moment).
class MomentList final : public RunObserver {
 public:
  void AtWait(KeyWait why) override { moments_.push_back(counter_.AtWait(why)); }
  void EntryBegins() override { counter_.EntryBegins(); }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    counter_.SweepAt(sweep, position, positions);
  }
  void Erasing() override {
    if (auto moment = counter_.Erasing()) moments_.push_back(*moment);
  }
  void Pausing() override { counter_.Pausing(); }
  void Ended() { moments_.push_back(counter_.Ended()); }

  const std::vector<Moment>& moments() const { return moments_; }

 private:
  MomentCounter counter_;
  std::vector<Moment> moments_;
};

// Ends the run (ProgramEnd, EndKind::AtMoment with `name`) when its moment number `index`
// (from 0, as MomentList counts) comes: at a wait before the wait shows anything, at an
// ellipsograph position before its rod is erased. The end as a moment is the run's own end:
// nothing stops it.
class MomentStop final : public RunObserver {
 public:
  MomentStop(std::size_t index, std::string name) : index_(index), name_(std::move(name)) {}

  void AtWait(KeyWait why) override {
    counter_.AtWait(why);
    StopIfDue();
  }
  void EntryBegins() override { counter_.EntryBegins(); }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    counter_.SweepAt(sweep, position, positions);
  }
  void Erasing() override {
    if (counter_.Erasing()) StopIfDue();
  }
  void Pausing() override { counter_.Pausing(); }

 private:
  void StopIfDue() const {
    if (counter_.count() == index_ + 1) throw ProgramEnd{EndKind::AtMoment, name_};
  }

  MomentCounter counter_;
  std::size_t index_;
  std::string name_;
};

}  // namespace vuk
