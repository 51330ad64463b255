// The page as the frames of an animated GIF (giflib): the 16 colours of kPalette as its one
// colour table, each frame only the rectangle that changed since the frame before, looping
// forever. Written into a temporary file beside the final name, which is given it only once
// the whole file is written.
#pragma once

#include <gif_lib.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/page.h"
#include "platform/common/gif_frames.h"

namespace vuk {

class GifWriter {
 public:
  GifWriter() = default;
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  ~GifWriter();  // a file not finished is removed

  // Starts the GIF that is to end up at `path`; gives the reason when it cannot. Opened
  // again, what was written and not finished goes and the GIF starts afresh.
  std::optional<std::string> Open(const std::string& path);
  bool open() const { return gif_ != nullptr; }

  // Adds `page` as the next frame: the whole page first, then the rectangle that differs
  // from the frame before (one pixel when none does). Its delay is given by SetDelay, which
  // must come before the next frame.
  void Add(const Page& page);
  // How long the frame added last is shown, in centiseconds (kept within the GIF's limits).
  void SetDelay(int centiseconds);

  // The end of the GIF: written whole and given its final name. Gives the first failure of
  // the whole writing; after one, nothing is left under either name.
  std::optional<std::string> Finish();
  // Drops the file (the run was cut short); nothing is left under either name.
  void Abandon();

  int frames() const { return frames_; }

 private:
  void Track(bool unfinished);  // the temporary file for RemoveUnfinishedGif
  static int Output(GifFileType* gif, const GifByteType* bytes, int length);
  void Fail(const std::string& reason);
  void Flush();  // the bytes of the frames whose delays are known go to the file
  void Close();

  std::string path_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  GifFileType* gif_ = nullptr;
  std::vector<GifByteType> pending_;  // written by giflib, not yet in the file
  std::size_t delayAt_ = 0;           // in pending_: the delay of the frame added last
  bool delayOwed_ = false;
  GifCanvas canvas_;                  // the picture the frames so far compose
  int frames_ = 0;
  std::string failure_;
};

// Removes the temporary file of a GIF being written, if any: for a process about to end
// without unwinding (a window the display server took away). Only unlinks.
void RemoveUnfinishedGif();

}  // namespace vuk
