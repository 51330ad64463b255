// The shot folder of one run, held by its descriptor from the check to the end: made (with
// its parents) unless it is there, opened once (never through a link), and locked (flock)
// so that no other run writes into it meanwhile. Every shot, removal and probe of the run
// happens relative to that descriptor, so a folder swapped for another meanwhile redirects
// none of them. At the end it holds exactly the run's shots; a folder this run made and left
// empty goes with it, and so do the parents it made, where no other run holds them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuk {

class ShotFolder {
 public:
  ShotFolder() = default;
  ShotFolder(const ShotFolder&) = delete;
  ShotFolder& operator=(const ShotFolder&) = delete;
  ~ShotFolder();

  // Makes, opens and locks `directory`, and removes the temporaries a killed run left there;
  // gives the reason when it cannot, when the path is a link or something else than a
  // directory, or when another run holds it.
  std::optional<std::string> Open(const std::string& directory);
  bool open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // The folder's descriptor, for the shots: valid while open().
  int fd() const { return fd_; }

  // Syncs the whole file system the folder is on: its shots' data and their names.
  void SyncFileSystem() const;
  // Removes the shots numbered above `last` (an earlier, longer run's); gives how many went.
  int RemoveBeyond(int last);

 private:
  std::optional<std::string> Make();
  void Close();

  std::string path_;
  std::vector<std::string> made_;  // the folders this run's mkdir made, outermost first
  int fd_ = -1;
};

// The number of a shot's file name, "0012.png" 12; nothing for any other name.
std::optional<int> ShotNumber(std::string_view name);

}  // namespace vuk
