// What a record of a run (the run record's GIF and shots, the page's GIF) does while the
// player goes back. The run thrown away is replayed from its start on the kept keys, silent
// up to the moment gone to; the replay meets the same pages as the run before up to there,
// so what the record wrote of that stretch stays, and the record writes nothing while it is
// replayed: it counts what it would have written, and where the stretch ends cuts back to
// that and goes on from there. A GIF's canvas follows the silent frames (composed, not
// encoded), so that the frame after them holds only what changed, as in a run that never
// went back.
//
// The stretch ends inside the host's call the record followed last (the player decides at
// the call, after its observers): that call's own frame and shot, counted as skipped, are
// written after all, of the page as it still stands.
#pragma once

#include <optional>

#include "platform/common/pictures/gif_frames.h"

namespace vuk {

class ReplayedStretch {
 public:
  // What a record holds: its frames and shots, in the order taken.
  struct Written {
    int frames = 0;
    int shots = 0;
  };
  // What one call writes: a frame of `kind`, and a shot with it or not.
  struct Item {
    FrameKind kind = FrameKind::Final;
    bool shot = false;
  };
  // Where the record goes on from: it keeps `keep`, then writes `again` (the call the stretch
  // ended in) of the page as it stands.
  struct Resume {
    Written keep;
    std::optional<Item> again;
  };

  // A replay begins, silent up to its target. (A replay shown from its start is Begin then
  // End(false): the record starts again from nothing.)
  void Begin() {
    silent_ = true;
    skipped_ = {};
    last_.reset();
  }
  bool silent() const { return silent_; }
  // While silent: what this call would have written, counted.
  void Skip(Item item) {
    ++skipped_.frames;
    if (item.shot) ++skipped_.shots;
    last_ = item;
  }
  // The stretch ends: inside the call skipped last (`atLastCall`, the player's notice), or at
  // no call (the run ended while silent).
  Resume End(bool atLastCall) {
    silent_ = false;
    Resume resume{skipped_, std::nullopt};
    if (atLastCall && last_) {
      --resume.keep.frames;
      if (last_->shot) --resume.keep.shots;
      resume.again = last_;
    }
    last_.reset();
    return resume;
  }

 private:
  bool silent_ = false;
  Written skipped_;
  std::optional<Item> last_;  // the call skipped last
};

}  // namespace vuk
