// The page as the frames of an animated GIF (giflib): the 16 colours of kPalette as its one
// colour table, each frame only the rectangle that changed since the frame before (GifCanvas),
// looping forever. The frames are encoded on threads of their own (gif_encoding.h) and written
// in order. Written as a new file (new_file.h): under a temporary name beside the final one,
// which is given it only once the whole file is written and synced.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/page.h"
#include "platform/common/pictures/gif_frames.h"
#include "platform/record/gif_encoding.h"
#include "platform/record/new_file.h"
#include "platform/record/shot_pool.h"

namespace vuk {

class GifWriter {
 public:
  // The frames are encoded on `threads` threads, started by the first frame, and by the
  // caller's thread too whenever the frames it makes are ahead of them (or at the end): so
  // one thread fewer than the shots take keeps the processors as busy.
  explicit GifWriter(int threads = std::max(1, ShotThreads() - 1));
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  ~GifWriter();  // a file not finished is removed

  // Starts the GIF that is to end up at `path`; gives the reason when it cannot. Opened
  // again, what was written and not finished goes and the GIF starts afresh.
  std::optional<std::string> Open(const std::string& path);
  bool open() const { return gif_ != nullptr; }

  // Adds `page` as the next frame: the whole page first, then the rectangle that differs
  // from the frame before (one pixel when none does), looked for where `changes` (the
  // page's, if given) says the page may differ; from then on they note what changes after
  // this frame. Its delay is given by SetDelay, which must come before the next frame.
  void Add(const Page& page, PageChanges* changes = nullptr);
  // How long the frame added last is shown, in centiseconds (kept within the GIF's limits).
  void SetDelay(int centiseconds);

  // The end of the GIF: written whole and given its final name. Gives the first failure of
  // the whole writing; after one, nothing is left under either name.
  std::optional<std::string> Finish();
  // Drops the file (the run was cut short); nothing is left under either name.
  void Abandon();

  int frames() const { return frames_; }

  // Going back (platform/common/pictures/replayed_stretch.h). A replay of the run begins
  // from a fresh page: the canvas starts again, the frames so far stay.
  void ReplayBegins() { canvas_ = GifCanvas(); }
  // A frame of the replay not written: only the canvas follows it.
  void Compose(const Page& page, PageChanges* changes = nullptr);
  // The GIF cut back to its first `keep` frames (fewer than it has), then, with `again`,
  // the frame composed last added after them (its delay is SetDelay's); the frames after go
  // on from there. A GIF finished already is made again under its temporary, its kept
  // frames copied from the finished file, and given its name again by the next Finish.
  void CutBack(int keep, bool again);

 private:
  static int Output(GifFileType* gif, const GifByteType* bytes, int length);
  // The bytes of a batch of frames, where each frame ends in them, or why they could not
  // be made: from the pool, in order.
  void Put(std::vector<GifByteType>& bytes, const std::vector<std::size_t>& ends,
           const std::string& failure);
  // The finished GIF's first `size` bytes into a temporary made afresh (CutBack).
  void Reopen(std::uint64_t size);
  void Fail(const std::string& reason);
  void Flush();  // the bytes of the frames whose delays are known go to the file
  void Close();

  std::string path_;
  NewFile file_;
  GifFileType* gif_ = nullptr;
  // Written by giflib or a batch of frames, not yet in the file. Between Open and Finish
  // only the pool's batches, one at a time, touch it, the file, failure_, ends_ and made_
  // (CutBack drains the pool first).
  std::vector<GifByteType> pending_;
  bool delayOwed_ = false;            // the frame added last waits for its delay
  GifCanvas canvas_;                  // the picture the frames so far compose
  GifRect composed_{};                // the rectangle of the frame composed last
  int frames_ = 0;
  // Where the file's frames end, and its header; the bytes made so far (in the file or
  // pending).
  std::vector<std::uint64_t> ends_;
  std::uint64_t headerEnd_ = 0;
  std::uint64_t made_ = 0;
  bool finished_ = false;  // given its name: CutBack makes it again
  std::string failure_;
  std::atomic<bool> failed_ = false;  // failure_ is set
  SpareEncoders encoders_;
  std::unique_ptr<FrameBatch> batch_;  // the frames not yet given to the pool
  ShotPool pool_;  // last: its threads stop before the members they use go
};

}  // namespace vuk
