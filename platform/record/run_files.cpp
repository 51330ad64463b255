// Names are compared by the device and inode of their folder and their last part where the
// folder exists (so "a/x", "./a/x" and "b/../a/x" are one name, and so are two names through
// a linked folder), by the normalised absolute path where it does not. Files that exist are
// compared by device and inode too, so a link to the key file is the key file.
#include "platform/record/run_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/record/new_file.h"
#include "platform/record/shots.h"

namespace vuk {
namespace {

namespace fs = std::filesystem;

struct Place {
  bool real = false;  // dev and ino are known
  dev_t dev = 0;
  ino_t ino = 0;
  std::string name;  // the last part where real, else the whole normalised path

  bool operator==(const Place&) const = default;
};

fs::path Normal(const std::string& path) {
  std::error_code error;
  fs::path p = fs::absolute(path, error).lexically_normal();
  return p.has_filename() ? p : p.parent_path();
}

// Where the directory itself is.
Place Directory(const fs::path& directory) {
  struct stat status {};
  if (::stat(directory.c_str(), &status) == 0) return {true, status.st_dev, status.st_ino, {}};
  return {false, 0, 0, directory.string()};
}

// The folder `path` is in, and its last part.
std::pair<Place, std::string> NameOf(const std::string& path) {
  const fs::path normal = Normal(path);
  return {Directory(normal.parent_path()), normal.filename().string()};
}

bool SameName(const std::string& a, const std::string& b) {
  return NameOf(a) == NameOf(b);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Why `directory` cannot be the shot folder: it is a symbolic link (the folder is opened
// without following one), or it is there and is no directory.
std::optional<std::string> NotAFolder(const std::string& directory) {
  struct stat status {};
  const fs::path normal = fs::path(directory).lexically_normal();
  const std::string named = (normal.has_filename() ? normal : normal.parent_path()).string();
  if (::lstat(named.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return std::nullopt;
  if (S_ISLNK(status.st_mode)) {
    return directory + " is a symbolic link, and the shots are never written through one";
  }
  const char* kind = S_ISREG(status.st_mode)                          ? "a file"
                     : S_ISFIFO(status.st_mode)                       ? "a FIFO"
                     : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device"
                                                                          : "something else";
  return directory + " is " + kind + ", not a directory";
}

struct Named {
  const char* option;
  std::string path;
};

}  // namespace

std::optional<std::string> CheckRunFiles(const Options& options) {
  std::vector<Named> files;
  if (options.keysFile && *options.keysFile != "-") files.push_back({"--keys-file", *options.keysFile});
  if (!options.stateFile.empty()) files.push_back({"--state", options.stateFile});
  if (!options.gifFile.empty()) files.push_back({"--gif", options.gifFile});
  for (const Named& file : files) {
    if (std::string_view(file.option) == "--keys-file") continue;
    if (auto problem = NotARegularFile(file.path)) return std::string(file.option) + ": " + *problem;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (SameName(files[i].path, files[j].path) || SameFile(files[i].path, files[j].path)) {
        return std::string(files[i].option) + " " + files[i].path + " and " + files[j].option +
               " " + files[j].path + " name the same file";
      }
    }
  }
  if (!options.shotDirectory.empty()) {
    if (auto problem = NotAFolder(options.shotDirectory)) return "--shots: " + *problem;
    const Place shots = Directory(Normal(options.shotDirectory));
    for (const Named& file : files) {
      const auto [folder, name] = NameOf(file.path);
      if ((folder == shots && ShotNumber(name)) || Directory(Normal(file.path)) == shots) {
        return std::string(file.option) + " " + file.path + " is a shot's name in --shots " +
               options.shotDirectory;
      }
    }
  }
  return std::nullopt;
}

}  // namespace vuk
