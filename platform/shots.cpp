// The shot files (their bytes are page_png.cpp's) and the numbering of shots. Which moments
// are shot is left to the run record and the hosts.
#include "platform/shots.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/page_png.h"

namespace vuk {

// Written over any file of that name in place, then cut to its length. Emptying the old
// file first, as fopen's "wb" does, has the file system give back its blocks and take new
// ones: on a disk that costs milliseconds a shot when a run writes into the folder of a run
// before, while writing over the same blocks costs what writing a new file does.
std::optional<std::string> WritePagePng(const Page& page, const std::string& path) {
  const std::vector<std::uint8_t> png = EncodePagePng(page);
  const auto failed = [&path](int error) {
    return "cannot write " + path + ": " + std::strerror(error);
  };
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (file < 0) return failed(errno);
  for (std::size_t done = 0; done < png.size();) {
    const ssize_t n = write(file, png.data() + done, png.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(file);
      return failed(error);
    }
    done += static_cast<std::size_t>(n);
  }
  if (ftruncate(file, static_cast<off_t>(png.size())) != 0) {
    const int error = errno;
    close(file);
    return failed(error);
  }
  if (close(file) != 0) return failed(errno);
  return std::nullopt;
}

std::optional<std::string> PrepareShotDirectory(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return "cannot make the shot directory " + directory + ": " + error.message();
  if (!std::filesystem::is_directory(directory, error)) {
    return "the shot directory " + directory + " is not a directory";
  }
  return std::nullopt;
}

void ShotWriter::Take(const Page& page) {
  if (directory_.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "/%04d.png", ++taken_);
  const std::optional<std::string> problem = WritePagePng(page, directory_ + name);
  if (problem && failure_.empty()) failure_ = *problem;
}

}  // namespace vuk
