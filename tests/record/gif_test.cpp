// Tests of --gif on headless runs, read back with giflib: the frames of the suggested run,
// their delays and rectangles, the pictures they compose against the shots of the same run,
// the error stop's run, and a GIF that cannot be written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/page.h"
#include "platform/record/gif_record.h"
#include "support/gif_read.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"

namespace vuk {
namespace {

// The frames of the suggested run, in order: the introduction's wait, the keys of YA, XB
// and STEP, the waits of the first two sweeps, the keys of AP, the ellipsograph's positions
// and the final picture.
struct Span {
  int frames;
  int delay;  // centiseconds, headless
  bool singleKeyWait;
};
std::vector<Span> SuggestedFrames(const suggested::Keys& keys) {
  const int entries = static_cast<int>((keys.ya + keys.xb + keys.step).size());
  return {{1, 300, true},
          {entries, 15, false},
          {suggested::kPresses, 25, true},
          {static_cast<int>(keys.ap.size()), 15, false},
          {suggested::kEllipsographPositions, 2, false},
          {1, 400, false}};
}

// The smallest rectangle holding every pixel where a and b differ.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box&) const = default;
};
std::optional<Box> Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int left = kPageWidth, top = kPageHeight, right = -1, bottom = -1;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kPageWidth + x;
      if (a[i] == b[i]) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return Box{left, top, right - left + 1, bottom - top + 1};
}

std::vector<ShotImage> Shots(const ScratchDir& dir, const std::string& folder) {
  std::vector<ShotImage> shots;
  for (const std::string& name : FilesIn(dir.File(folder))) {
    if (auto shot = ReadShot(dir.File(folder + "/" + name))) shots.push_back(std::move(*shot));
  }
  return shots;
}

TEST(Gif, TheSuggestedRunFrameByFrame) {
  const ScratchDir dir;
  const suggested::Keys keys = suggested::ReadKeys();
  ASSERT_EQ((keys.ya + keys.xb + keys.step + keys.ap).size(), std::size_t{suggested::kEntryKeys});
  const RunResult run = RunVuk(dir, {"--headless", "--keys-file", suggested::kKeysFile, "--gif",
                                     "run.gif", "--shots", "s"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"run.gif", "s"}));
  const std::vector<ShotImage> shots = Shots(dir, "s");
  ASSERT_EQ(shots.size(), std::size_t{suggested::kShots});
  const std::optional<GifImage> gif = ReadGif(dir.File("run.gif"));
  ASSERT_TRUE(gif.has_value());

  EXPECT_EQ(gif->width, kPageWidth);
  EXPECT_EQ(gif->height, kPageHeight);
  EXPECT_EQ(gif->loops, std::optional<int>(0)) << "it loops for ever";
  ASSERT_EQ(gif->palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(gif->palette[i], (std::array<std::uint8_t, 3>{kPalette[i].r, kPalette[i].g,
                                                           kPalette[i].b}));
  }
  ASSERT_EQ(gif->frames.size(), std::size_t{suggested::kGifFrames});

  GifComposer composer(*gif);
  std::size_t frame = 0, shot = 0;
  for (const Span& span : SuggestedFrames(keys)) {
    ASSERT_LE(frame + span.frames, gif->frames.size());
    for (int n = 0; n < span.frames; ++n, ++frame) {
      const GifFrame& f = gif->frames[frame];
      SCOPED_TRACE("frame " + std::to_string(frame));
      EXPECT_EQ(f.delay, span.delay);
      EXPECT_EQ(f.disposal, DISPOSE_DO_NOT);
      EXPECT_FALSE(f.transparent);
      const std::vector<std::uint8_t> before = composer.picture();
      composer.Draw(f);
      // Only the rectangle that changed (the first frame is the whole page; a frame where
      // nothing changed is one pixel, drawn as it was).
      const Box box{f.x, f.y, f.w, f.h};
      if (frame == 0) {
        EXPECT_EQ(box, (Box{0, 0, kPageWidth, kPageHeight}));
      } else {
        EXPECT_EQ(box, Changed(before, composer.picture()).value_or(Box{0, 0, 1, 1}));
      }
      if (span.singleKeyWait) {
        ASSERT_LT(shot, shots.size());
        EXPECT_TRUE(composer.picture() == shots[shot].pixels)
            << "the frame differs from shot " << shot + 1;
        ++shot;
      }
    }
  }
  EXPECT_EQ(frame, gif->frames.size());
  EXPECT_TRUE(composer.picture() == shots.back().pixels) << "the final frame is not the final shot";
  // The typing is seen: YA's frames after its first show "2", "20", "200", each a change.
  for (std::size_t typed = 2; typed <= 4; ++typed) {
    EXPECT_GT(gif->frames[typed].w * gif->frames[typed].h, 1) << "frame " << typed;
  }
}

// FNV-1a, 64 bits: a checked-in fingerprint of a whole file.
std::uint64_t Fingerprint(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const char c : bytes) h = (h ^ static_cast<std::uint8_t>(c)) * 0x100000001b3u;
  return h;
}

TEST(Gif, TheSameBytesWithOneThreadAndWithFourAndAsTheWriterHasAlwaysMadeThem) {
  // The frames are encoded on as many threads as the run may use, up to four. The size and
  // fingerprint are those of the GIFs made before the frames were encoded on threads.
  constexpr int kStep1SweepPositions = 629 + 315;
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::size_t size;
    std::uint64_t fingerprint;
  } cases[] = {
      {"the suggested run", {"--keys-file", suggested::kKeysFile}, 216481, 0x45d9651eca76ca5du},
      {"a run with STEP 1",
       {"--keys", "x200\n60\n1\n" + std::string(kStep1SweepPositions, ' ') + "100\n"},
       992585,
       0x706e77a42fd52328u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> gifs;
    for (const char* cpus : {"0", "0-3"}) {
      const ScratchDir dir;
      std::vector<std::string> args = {"--headless", "--gif", "run.gif"};
      args.insert(args.end(), c.keys.begin(), c.keys.end());
      const RunResult run = RunVuk(dir, args, {}, {"taskset", "-c", cpus});
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      gifs.push_back(ReadFile(dir.File("run.gif")));
    }
    EXPECT_TRUE(gifs[0] == gifs[1]) << "one thread and four make different files";
    for (const std::string& gif : gifs) {
      EXPECT_EQ(gif.size(), c.size);
      EXPECT_EQ(Fingerprint(gif), c.fingerprint);
    }
  }
}

// --position-shots adds a shot at every ellipsograph position, between the key waits' shots:
// each is the GIF's frame of that position, so the two waiting sweeps' and the
// ellipsograph's pictures are all shots.
TEST(Gif, PositionShotsAreTheEllipsographsFrames) {
  const ScratchDir dir;
  const suggested::Keys keys = suggested::ReadKeys();
  const RunResult run = RunVuk(dir, {"--headless", "--keys-file", suggested::kKeysFile, "--gif",
                                     "run.gif", "--shots", "s", "--position-shots"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ShotImage> shots = Shots(dir, "s");
  ASSERT_EQ(shots.size(), std::size_t{suggested::kShots + suggested::kEllipsographPositions});
  const std::optional<GifImage> gif = ReadGif(dir.File("run.gif"));
  ASSERT_TRUE(gif.has_value());
  GifComposer composer(*gif);
  std::size_t frame = 0, shot = 0;
  for (const Span& span : SuggestedFrames(keys)) {
    const bool position = span.delay == FixedDelay(FrameKind::EllipsographPosition);
    for (int n = 0; n < span.frames; ++n, ++frame) {
      ASSERT_LT(frame, gif->frames.size());
      composer.Draw(gif->frames[frame]);
      if (!span.singleKeyWait && !position) continue;
      ASSERT_LT(shot, shots.size());
      EXPECT_TRUE(composer.picture() == shots[shot].pixels) << "frame " << frame << ", shot "
                                                            << shot + 1;
      ++shot;
    }
  }
  EXPECT_TRUE(composer.picture() == shots.back().pixels);
}

TEST(Gif, TheErrorStopsWaitAndARunCutShortEndWithTheirFinalPicture) {
  // Nothing is drawn after the last wait of either run: the final frame is one pixel, as it
  // was, shown for the final picture's time.
  const struct {
    const char* what;
    std::string keys;
    int status;
    std::vector<int> delays;
  } cases[] = {
      // YA = 0: "Division by zero" after the entry of STEP; the error stop waits for its key.
      {"the error stop", "x0\n60\n5\n ", 1, {300, 15, 15, 15, 15, 15, 15, 15, 300, 400}},
      // The script runs out at the third fixed-centrode position.
      {"a script that runs out", "x200\n60\n5\n\n\n", 3,
       {300, 15, 15, 15, 15, 15, 15, 15, 15, 15, 25, 25, 25, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    const RunResult run =
        RunVuk(dir, {"--headless", "--keys", c.keys, "--gif", "run.gif", "--shots", "s"});
    ASSERT_EQ(run.status, c.status) << run.err;
    const std::optional<GifImage> gif = ReadGif(dir.File("run.gif"));
    ASSERT_TRUE(gif.has_value());
    std::vector<int> delays;
    GifComposer composer(*gif);
    for (const GifFrame& f : gif->frames) {
      delays.push_back(f.delay);
      composer.Draw(f);
    }
    EXPECT_EQ(delays, c.delays);
    ASSERT_GE(gif->frames.size(), 2u);
    const GifFrame& last = gif->frames.back();
    EXPECT_EQ((Box{last.x, last.y, last.w, last.h}), (Box{0, 0, 1, 1}));
    EXPECT_EQ(last.delay, 400);
    const std::vector<ShotImage> shots = Shots(dir, "s");
    ASSERT_FALSE(shots.empty());
    EXPECT_TRUE(composer.picture() == shots.back().pixels);
  }
}

TEST(Gif, AGifThatCannotBeWrittenGivesStatus4AndLeavesNothingHalfWritten) {
  const struct {
    const char* what;
    std::string name;
    long fileSizeLimit;  // bytes; -1: none
  } cases[] = {
      {"a folder that does not exist", "none/run.gif", -1},
      {"the disk full half-way (a file size limit)", "run.gif", 64 * 1024},
      {"the disk full half-way, over the GIF of a run before", "old.gif", 64 * 1024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    std::ofstream(dir.File("old.gif")) << "the GIF of the run before";
    const RunResult run = RunVuk(
        dir, {"--headless", "--keys-file", suggested::kKeysFile, "--gif", c.name}, {}, {},
        c.fileSizeLimit);
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err.rfind("vuk: cannot write " + c.name + ": ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // No temporary file stays, and what was there before is as it was.
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"folder", "old.gif"}));
    EXPECT_TRUE(FilesIn(dir.File("folder")).empty());
    EXPECT_EQ(ReadFile(dir.File("old.gif")), "the GIF of the run before");
  }
}

}  // namespace
}  // namespace vuk
