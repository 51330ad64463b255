// A GIF read back with giflib's own reader, for the tests of --gif: its screen, colour table,
// loop count and frames (rectangle, delay, pixels), and the pictures the frames compose.
#pragma once

#include <gif_lib.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vuk {

struct GifFrame {
  int x = 0, y = 0, w = 0, h = 0;
  int delay = 0;        // centiseconds
  int disposal = 0;     // DISPOSE_* of its graphic control extension
  bool transparent = false;
  std::vector<std::uint8_t> pixels;  // w x h, row by row
};

struct GifImage {
  int width = 0;
  int height = 0;
  std::vector<std::array<std::uint8_t, 3>> palette;  // the global colour table
  std::optional<int> loops;  // the application extension's loop count (0: for ever)
  std::vector<GifFrame> frames;
};

// Reads the whole file; records a test failure and gives nothing when giflib cannot.
inline std::optional<GifImage> ReadGif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) {
    ADD_FAILURE() << "giflib cannot open " << path << ": " << GifErrorString(error);
    return std::nullopt;
  }
  std::optional<GifImage> image;
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "giflib cannot read " << path << ": " << GifErrorString(gif->Error);
  } else {
    image.emplace();
    image->width = gif->SWidth;
    image->height = gif->SHeight;
    if (gif->SColorMap != nullptr) {
      for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
        const GifColorType& c = gif->SColorMap->Colors[i];
        image->palette.push_back({c.Red, c.Green, c.Blue});
      }
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& saved = gif->SavedImages[i];
      // The loop is an application block "NETSCAPE2.0" and a sub-block {1, count (LE)}.
      for (int b = 0; b + 1 < saved.ExtensionBlockCount; ++b) {
        const ExtensionBlock& app = saved.ExtensionBlocks[b];
        const ExtensionBlock& sub = saved.ExtensionBlocks[b + 1];
        if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
            std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && sub.ByteCount == 3 &&
            sub.Bytes[0] == 1) {
          image->loops = sub.Bytes[1] | sub.Bytes[2] << 8;
        }
      }
      GifFrame frame;
      frame.x = saved.ImageDesc.Left;
      frame.y = saved.ImageDesc.Top;
      frame.w = saved.ImageDesc.Width;
      frame.h = saved.ImageDesc.Height;
      GraphicsControlBlock control{};
      if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
        frame.delay = control.DelayTime;
        frame.disposal = control.DisposalMode;
        frame.transparent = control.TransparentColor != NO_TRANSPARENT_COLOR;
      }
      frame.pixels.assign(saved.RasterBits,
                          saved.RasterBits + static_cast<std::size_t>(frame.w) * frame.h);
      image->frames.push_back(std::move(frame));
    }
  }
  DGifCloseFile(gif, &error);
  return image;
}

// The picture the frames compose, one frame drawn over it at a time (each frame left in place,
// as the GIF's "do not dispose" asks).
class GifComposer {
 public:
  explicit GifComposer(const GifImage& gif)
      : width_(gif.width), picture_(static_cast<std::size_t>(gif.width) * gif.height, 0) {}

  void Draw(const GifFrame& frame) {
    for (int y = 0; y < frame.h; ++y) {
      std::memcpy(&picture_[static_cast<std::size_t>(frame.y + y) * width_ + frame.x],
                  &frame.pixels[static_cast<std::size_t>(y) * frame.w], frame.w);
    }
  }
  const std::vector<std::uint8_t>& picture() const { return picture_; }

 private:
  int width_;
  std::vector<std::uint8_t> picture_;
};

// The window's GIF at `window` has the frames of the headless GIF at `headless` (their
// rectangles and pixels), timed as the window showed them: the final picture at its fixed
// 4 s, and not every other frame at the delay of its kind.
inline void ExpectHeadlessFramesTimedAsShown(const std::string& window,
                                             const std::string& headless) {
  const std::optional<GifImage> w = ReadGif(window);
  const std::optional<GifImage> h = ReadGif(headless);
  ASSERT_TRUE(w && h);
  ASSERT_EQ(w->frames.size(), h->frames.size());
  bool timedAsShown = false;
  for (std::size_t i = 0; i < w->frames.size(); ++i) {
    const GifFrame &a = w->frames[i], &b = h->frames[i];
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.pixels == b.pixels)
        << "frame " << i;
    if (i + 1 < w->frames.size() && a.delay != b.delay) timedAsShown = true;
  }
  EXPECT_EQ(w->frames.back().delay, 400);
  EXPECT_TRUE(timedAsShown) << "every frame at the headless run's delay of its kind";
}

}  // namespace vuk
