// Shots: the page written as an 8-bit indexed PNG (palette kPalette, each pixel's index its
// colour number), numbered 0001.png, 0002.png, ... in a directory. When to take one is the
// business of the run record and the hosts.
#pragma once

#include <optional>
#include <string>

#include "display/page.h"

namespace vuk {

// Writes `page` to `path`; gives the reason when it cannot.
std::optional<std::string> WritePagePng(const Page& page, const std::string& path);

// Makes the shot directory (and its parents) unless it is there; gives the reason when it
// cannot or when the path is something else than a directory.
std::optional<std::string> PrepareShotDirectory(const std::string& directory);

class ShotWriter {
 public:
  // No shots at all with an empty directory name.
  explicit ShotWriter(std::string directory) : directory_(std::move(directory)) {}

  // Writes the next numbered shot of `page`. A failure is kept (the first one) and the run
  // goes on; the end of the run reports it.
  void Take(const Page& page);

  int taken() const { return taken_; }
  const std::string& failure() const { return failure_; }

 private:
  std::string directory_;
  int taken_ = 0;
  std::string failure_;
};

}  // namespace vuk
