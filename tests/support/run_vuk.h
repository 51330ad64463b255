// End-to-end runs of the built program (VUK_BINARY) for the tests, each in a scratch directory
// (scratch_dir.h): a run with arguments and standard input, what it printed and its exit status, and shots read back.
#pragma once

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_dir.h"

namespace vuk {

struct RunResult {
  int status = -1;  // the exit status, or minus the signal that killed the program
  std::string out;  // standard output
  std::string err;  // standard error
};

namespace run_vuk_detail {

// An anonymous temporary file (already unlinked), holding `text`, positioned at its start.
inline int TemporaryFile(std::string_view text) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vuk-io-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return -1;
  unlink(pattern.c_str());
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

inline std::string ReadAll(int fd) {
  std::string text;
  lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fd);
  return text;
}

// Runs `program` with `args` in `dir` (see RunVuk), with `env` added to its environment (a
// bare name is removed from it).
inline RunResult Run(const std::string& program, const ScratchDir& dir,
                     const std::vector<std::string>& args, std::string_view stdinText,
                     const std::vector<std::string>& wrapper, long fileSizeLimit,
                     const std::vector<std::string>& env) {
  RunResult result;
  const int in = TemporaryFile(stdinText), out = TemporaryFile({}), err = TemporaryFile({});
  if (in < 0 || out < 0 || err < 0) {
    ADD_FAILURE() << "cannot make the temporary files of a run";
    return result;
  }
  std::vector<std::string> copies = wrapper;
  copies.push_back(program);
  copies.insert(copies.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> settings = env;

  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.path().c_str()) != 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
        dup2(err, 2) < 0) {
      _exit(127);
    }
    if (fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    for (std::string& e : settings) {
      if (e.find('=') == std::string::npos) unsetenv(e.c_str());
      else putenv(e.data());
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(in);
  int wstatus = 0;
  if (child < 0 || waitpid(child, &wstatus, 0) != child) {
    ADD_FAILURE() << "cannot run " << program;
  } else if (WIFEXITED(wstatus)) {
    result.status = WEXITSTATUS(wstatus);
  } else if (WIFSIGNALED(wstatus)) {
    result.status = -WTERMSIG(wstatus);
  }
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  return result;
}

}  // namespace run_vuk_detail

// Runs the program with `args` in `dir`, with `stdinText` as its standard input, and waits
// for it to end. A `wrapper` is a command (looked up on PATH) that is given the program and
// its arguments to run. A `fileSizeLimit` (bytes) makes every write past it fail, as on a
// full disk.
inline RunResult RunVuk(const ScratchDir& dir, const std::vector<std::string>& args,
                        std::string_view stdinText = {},
                        const std::vector<std::string>& wrapper = {}, long fileSizeLimit = -1) {
  return run_vuk_detail::Run(VUK_BINARY, dir, args, stdinText, wrapper, fileSizeLimit, {});
}

// Runs `program` (a copy of the program, say) with `args` in `dir` and `env` added to its
// environment (a bare name is removed from it).
inline RunResult RunProgram(const std::string& program, const ScratchDir& dir,
                            const std::vector<std::string>& args,
                            const std::vector<std::string>& env = {}) {
  return run_vuk_detail::Run(program, dir, args, {}, {}, -1, env);
}

// The shared objects the dynamic loader loaded (as named when loaded: a soname, or the path
// given to dlopen), read off the standard error of a run with LD_DEBUG=files in its
// environment; that covers the whole run, dlopen included.
inline std::vector<std::string> LibrariesLoaded(const std::string& err) {
  std::vector<std::string> loaded;
  constexpr std::string_view kFile = "file=", kLoaded = ";  generating link map";
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t from = line.find(kFile), to = line.find(" [");
    if (from == std::string::npos || to == std::string::npos || to < from ||
        line.find(kLoaded) == std::string::npos) {
      continue;
    }
    loaded.push_back(line.substr(from + kFile.size(), to - from - kFile.size()));
  }
  return loaded;
}

// The names of the entries of a directory, sorted; empty when it does not exist.
inline std::vector<std::string> FilesIn(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The file name of shot `number` of a run: 0001.png and so on.
inline std::string ShotName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.png", number);
  return name;
}

// A shot read back: its size, its palette and every pixel's colour number.
struct ShotImage {
  int width = 0;
  int height = 0;
  int bitDepth = 0;  // as stored: the pixels are read one a byte whatever it is
  std::vector<std::array<std::uint8_t, 3>> palette;
  std::vector<std::uint8_t> pixels;  // row by row from the top left

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads an indexed PNG of any bit depth (1 to 8 bits a pixel, one byte a pixel once read);
// records a test failure and gives nothing for any other file.
inline std::optional<ShotImage> ReadShot(const std::string& path) {
  // Everything the error jump may leave behind is made before setjmp and freed here.
  struct Reading {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ShotImage image;
    std::vector<png_bytep> rows;
    ~Reading() {
      if (png != nullptr) png_destroy_read_struct(&png, &info, nullptr);
      if (file != nullptr) std::fclose(file);
    }
  };
  const auto r = std::make_unique<Reading>();
  r->file = std::fopen(path.c_str(), "rb");
  if (r->file == nullptr) {
    ADD_FAILURE() << "no shot " << path;
    return std::nullopt;
  }
  r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (r->png != nullptr) r->info = png_create_info_struct(r->png);
  if (r->info == nullptr) {
    ADD_FAILURE() << "libpng: out of memory";
    return std::nullopt;
  }
  if (setjmp(png_jmpbuf(r->png))) {
    ADD_FAILURE() << "not a readable PNG: " << path;
    return std::nullopt;
  }
  png_init_io(r->png, r->file);
  png_read_info(r->png, r->info);
  r->image.bitDepth = png_get_bit_depth(r->png, r->info);
  if (png_get_color_type(r->png, r->info) != PNG_COLOR_TYPE_PALETTE) {
    ADD_FAILURE() << "not an indexed PNG: " << path;
    return std::nullopt;
  }
  png_set_packing(r->png);
  png_read_update_info(r->png, r->info);
  r->image.width = static_cast<int>(png_get_image_width(r->png, r->info));
  r->image.height = static_cast<int>(png_get_image_height(r->png, r->info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(r->png, r->info, &colours, &count);
  for (int i = 0; i < count; ++i) {
    r->image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  }
  r->image.pixels.resize(static_cast<std::size_t>(r->image.width) * r->image.height);
  for (int y = 0; y < r->image.height; ++y) {
    r->rows.push_back(r->image.pixels.data() + static_cast<std::size_t>(y) * r->image.width);
  }
  png_read_image(r->png, r->rows.data());
  png_read_end(r->png, nullptr);
  return std::move(r->image);
}

}  // namespace vuk
