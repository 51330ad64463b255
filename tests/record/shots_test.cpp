// Tests of the shots: the PNG round trip (4 bits, palette and colour numbers), the numbering
// and order on the writer's threads, and writes that cannot be done.
#include "platform/record/shots.h"

#include <sys/inotify.h>

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <set>

#include "support/run_vuk.h"

namespace vuk {
namespace {

// Every colour number in every column of a row, and a few lone pixels at the edges.
Page Pattern() {
  Page page;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      page.at(x, y) = static_cast<std::uint8_t>((x / 3 + y) % 16);
    }
  }
  page.at(0, 0) = 15, page.at(639, 0) = 4, page.at(0, 479) = 5, page.at(639, 479) = 3;
  return page;
}

// Colours at random: data that does not compress, so the image data is stored as it is.
Page Noise() {
  Page page;
  std::mt19937 random(7);
  for (std::uint8_t& pixel : page.pixels) pixel = static_cast<std::uint8_t>(random() % 16);
  return page;
}

std::vector<std::string> ShotNames(int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i) names.push_back(ShotName(i));
  return names;
}

TEST(Shots, PngHoldsThePaletteAndEveryColourNumber) {
  static const Page pages[] = {Pattern(), Noise()};
  for (const Page& page : pages) {
    SCOPED_TRACE(&page == &pages[0] ? "pattern" : "noise");
    ScratchDir dir;
    ASSERT_EQ(WritePagePng(page, dir.File("page.png")), std::nullopt);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"page.png"});
    const std::optional<ShotImage> shot = ReadShot(dir.File("page.png"));
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->bitDepth, 4);
    EXPECT_EQ(shot->width, kPageWidth);
    EXPECT_EQ(shot->height, kPageHeight);
    ASSERT_EQ(shot->palette.size(), 16u);
    for (int i = 0; i < 16; ++i) {
      const std::array<std::uint8_t, 3> rgb = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
      EXPECT_EQ(shot->palette[i], rgb) << "colour " << i;
    }
    // The 6-bit intensities scaled to 8 bits: 21 -> 85, 42 -> 170, 63 -> 255.
    EXPECT_EQ(shot->palette[6], (std::array<std::uint8_t, 3>{170, 85, 0}));
    EXPECT_EQ(shot->palette[9], (std::array<std::uint8_t, 3>{85, 85, 255}));
    EXPECT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(), shot->pixels.begin()));
  }
}

// Shot n has the first n pixels of the top row white: the page is changed at once after
// each shot is taken, while the threads may not have written it yet.
TEST(Shots, WriterNumbersItsShotsAndCopiesThePageWhenTaken) {
  ScratchDir dir;
  static Page page;
  constexpr int kShots = 40;
  {
    ShotWriter writer(dir.path(), 4);
    for (int i = 0; i < kShots; ++i) {
      page.at(i, 0) = 15;
      writer.Take(page);
    }
    EXPECT_EQ(writer.taken(), kShots);
    writer.Wait();
    EXPECT_EQ(writer.failure(), "");
    EXPECT_EQ(FilesIn(dir.path()), ShotNames(1, kShots));
    page.at(kShots, 0) = 15;
    writer.Take(page);
  }  // the writer's end writes its last shot
  for (int n = 1; n <= kShots + 1; ++n) {
    const auto shot = ReadShot(dir.File(ShotName(n)));
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->at(n - 1, 0), 15) << "shot " << n;
    EXPECT_EQ(shot->at(n, 0), 0) << "shot " << n;
  }

  ShotWriter none("");
  none.Take(page);
  EXPECT_EQ(none.taken(), 0);
}

// A run over the shots of an earlier one replaces those it takes again and leaves the rest.
TEST(Shots, ShotsReplaceThoseOfAnEarlierRun) {
  ScratchDir dir;
  std::ofstream(dir.File("0001.png")) << "an earlier shot";
  std::ofstream(dir.File("0002.png")) << "an earlier shot";
  static const Page page = Pattern();
  {
    ShotWriter writer(dir.path(), 2);
    writer.Take(page);
    writer.Wait();
    EXPECT_EQ(writer.failure(), "");
  }
  EXPECT_EQ(FilesIn(dir.path()), ShotNames(1, 2));
  const auto shot = ReadShot(dir.File("0001.png"));
  ASSERT_TRUE(shot.has_value());
  EXPECT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(), shot->pixels.begin()));
  EXPECT_EQ(ReadFile(dir.File("0002.png")), "an earlier shot");
}

// What a watcher of the shot directory sees: each shot comes under its name by the rename
// of its part file once that is closed, in the order the shots were taken, and nothing is
// ever made under a shot's name.
TEST(Shots, ShotsComeWholeAndInTheOrderTaken) {
  ScratchDir dir;
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO),
            0);
  static const Page page = Pattern();
  constexpr int kShots = 60;
  {
    ShotWriter writer(dir.path(), 4);
    for (int i = 0; i < kShots; ++i) writer.Take(page);
  }
  std::vector<std::string> named;
  std::set<std::string> created, closed;
  alignas(inotify_event) char buffer[64 * 1024];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      const std::string name = event->name;
      // A temporary is "0001.png.<8 hex digits>.part"; its shot's name is its first 8.
      if (event->mask & IN_CREATE) {
        EXPECT_TRUE(std::regex_match(name, std::regex("[0-9]{4}\\.png\\.[0-9a-f]{8}\\.part")))
            << name;
        created.insert(name);
      } else if (event->mask & IN_CLOSE_WRITE) {
        EXPECT_TRUE(created.contains(name)) << name;
        closed.insert(name.substr(0, 8));
      } else {
        EXPECT_TRUE(closed.contains(name)) << name << " named before closed";
        named.push_back(name);
      }
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  EXPECT_EQ(named, ShotNames(1, kShots));
  EXPECT_EQ(created.size(), std::size_t{kShots});
}

// Shot 2 of three cannot be named or cannot be written: the failure names it, shot 3 is not
// named either (the shots named have no hole), and nothing temporary is left.
TEST(Shots, AWriteThatFailsStopsTheNamingAndLeavesNoHalfWrittenFile) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    const char* reason;  // in the failure, after the shot's path
    void (*before)(const std::string& shots);
    void (*afterFirst)(const std::string& shots);
    std::vector<std::string> left;  // in the shot directory at the end
  } cases[] = {
      {"a directory in the way", "Is a directory",
       [](const std::string& shots) { fs::create_directories(shots + "/0002.png/x"); }, nullptr,
       {"0001.png", "0002.png"}},
      // The shots go into the folder held open, which takes no new file once removed.
      {"the directory replaced by a file", "No such file or directory", nullptr,
       [](const std::string& shots) {
         fs::remove_all(shots);
         std::ofstream(shots) << "x";
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string shots = dir.File("shots");
    fs::create_directory(shots);
    if (c.before) c.before(shots);
    static const Page page;
    ShotWriter writer(shots, 2);
    writer.Take(page);
    writer.Wait();
    EXPECT_FALSE(writer.failed());
    if (c.afterFirst) c.afterFirst(shots);
    writer.Take(page);
    writer.Take(page);
    writer.Wait();
    EXPECT_TRUE(writer.failed());
    EXPECT_EQ(writer.failure(), "cannot write " + shots + "/0002.png: " + c.reason);
    EXPECT_EQ(writer.named(), 1);
    EXPECT_EQ(FilesIn(shots), c.left);
    for (const std::string& name : c.left) {
      if (fs::is_regular_file(shots + "/" + name)) {
        EXPECT_TRUE(ReadShot(shots + "/" + name));
      }
    }
  }

  ScratchDir dir;
  static const Page page;
  ShotWriter broken(dir.File("no/such/directory"));
  broken.Take(page);
  broken.Take(page);
  broken.Wait();
  EXPECT_EQ(broken.failure(), "cannot write " + dir.File("no/such/directory/0001.png") +
                                  ": No such file or directory");
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{});
}

// Someone plants the temporary name a shot would have had, as a link to a file outside the
// folder: the shot is written all the same and the linked file is untouched.
TEST(Shots, APlantedPartLinkIsNeverFollowed) {
  namespace fs = std::filesystem;
  ScratchDir dir;
  const std::string shots = dir.File("shots");
  fs::create_directory(shots);
  std::ofstream(dir.File("secret")) << "mine";
  fs::permissions(dir.File("secret"), fs::perms::owner_read | fs::perms::owner_write);
  for (const char* planted : {"0001.png.part", "0001.png.tmp"}) {
    fs::create_symlink(dir.File("secret"), shots + "/" + planted);
  }
  static const Page page = Pattern();
  ShotWriter writer(shots, 1);
  writer.Take(page);
  writer.Wait();
  EXPECT_EQ(writer.failure(), "");
  EXPECT_EQ(ReadFile(dir.File("secret")), "mine");
  EXPECT_TRUE(ReadShot(shots + "/0001.png"));
}

TEST(ShotFolder, MadeWithItsParentsLockedAndTakenAwayWhenLeftEmpty) {
  namespace fs = std::filesystem;
  ScratchDir dir;
  {
    ShotFolder folder;
    EXPECT_EQ(folder.Open(dir.File("a/b")), std::nullopt);
    EXPECT_TRUE(fs::is_directory(dir.File("a/b")));
    ShotFolder second;  // another run into the same folder
    EXPECT_EQ(second.Open(dir.File("a/./b/")),
              "the shot directory " + dir.File("a/./b/") + " is in use by another run of vuk");
  }
  EXPECT_FALSE(fs::exists(dir.File("a")));  // made by the folder, left empty
  fs::create_directory(dir.File("kept"));
  {
    ShotFolder folder;
    EXPECT_EQ(folder.Open(dir.File("kept")), std::nullopt);
  }
  EXPECT_TRUE(fs::is_directory(dir.File("kept")));  // there before
  std::ofstream(dir.File("file")) << "x";
  ShotFolder onAFile;
  EXPECT_NE(onAFile.Open(dir.File("file")), std::nullopt);
}

TEST(ShotFolder, RemovesOnlyTheShotsBeyondTheLast) {
  ScratchDir dir;
  for (const char* name : {"0001.png", "0002.png", "0003.png", "12345.png", "0004.png.txt",
                           "notes", "003.png"}) {
    std::ofstream(dir.File(name)) << "x";
  }
  ShotFolder folder;
  ASSERT_EQ(folder.Open(dir.path()), std::nullopt);
  EXPECT_EQ(folder.RemoveBeyond(2), 2);
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"0001.png", "0002.png", "0004.png.txt",
                                                          "003.png", "notes"}));
  EXPECT_EQ(ShotNumber("0012.png"), 12);
  EXPECT_EQ(ShotNumber("12.png"), std::nullopt);
  EXPECT_EQ(ShotNumber("00a1.png"), std::nullopt);
}

}  // namespace
}  // namespace vuk
