// The shot files (their bytes are page_png.cpp's) and the numbering of shots. Which moments
// are shot is left to the run record and the hosts.
#include "platform/shots.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/page_png.h"

namespace vuk {

std::optional<std::string> WritePagePng(const Page& page, const std::string& path) {
  const std::vector<std::uint8_t> png = EncodePagePng(page);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return "cannot write " + path + ": " + std::strerror(errno);
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written) return "cannot write " + path + ": " + std::strerror(writeError);
  if (!closed) return "cannot write " + path + ": " + std::strerror(errno);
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
