// Temporary folders for the tests and benchmarks: a scratch directory removed with
// everything in it when it goes, or a folder kept for a look after a failure.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace vuk {

// A new folder under the system's temporary directory, named `prefix` and six random
// characters; throws when none can be made.
inline std::string MakeTemporaryFolder(std::string_view prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp " + pattern + ": " +
                             std::generic_category().message(errno));
  }
  return pattern;
}

// A fresh directory, removed with everything in it when the object goes. Runs take it as
// their working directory.
class ScratchDir {
 public:
  ScratchDir() : path_(MakeTemporaryFolder("vuk-test")) {}
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` (relative to the directory) for reading what a run wrote.
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

}  // namespace vuk
