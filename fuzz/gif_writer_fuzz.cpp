// Fuzzes the GIF writer with pages changed anywhere between frames (or not at all), any
// delays: the file giflib's decoder reads has one frame per page, each within the screen,
// and the frames drawn one over the other give each page in turn, with its delay.
#include <fuzzer/FuzzedDataProvider.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "display/page.h"
#include "platform/record/gif_writer.h"

namespace {

using namespace vuk;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "gif writer fuzz: %s\n", what.c_str());
  std::abort();
}

// A file of this process's own, in memory where there is a tmpfs for it.
std::string ScratchFile() {
  const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(folder) + "/vuk-gif-fuzz-" + std::to_string(getpid()) + ".gif";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  static const std::string path = ScratchFile();
  auto page = std::make_unique<Page>();
  std::vector<std::unique_ptr<Page>> pages;
  std::vector<int> delays;
  {
    GifWriter writer;
    if (auto problem = writer.Open(path)) Fail("cannot open: " + *problem);
    for (int frame = 0; frame < 12 && (frame == 0 || in.remaining_bytes() > 0); ++frame) {
      // Rectangles of one colour, or single pixels: the changed rectangle can be anything.
      for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n) {
        const int x = in.ConsumeIntegralInRange(0, kPageWidth - 1);
        const int y = in.ConsumeIntegralInRange(0, kPageHeight - 1);
        const int w = in.ConsumeIntegralInRange(1, kPageWidth - x);
        const int h = in.ConsumeIntegralInRange(1, kPageHeight - y);
        const auto colour = in.ConsumeIntegralInRange<std::uint8_t>(0, 15);
        for (int yy = y; yy < y + h; ++yy) {
          std::fill_n(&page->pixels[static_cast<std::size_t>(yy) * kPageWidth + x], w, colour);
        }
      }
      writer.Add(*page);
      const int delay = in.ConsumeIntegralInRange(-5, 70000);
      writer.SetDelay(delay);
      delays.push_back(std::clamp(delay, kGifShortestDelay, kGifLongestDelay));
      pages.push_back(std::make_unique<Page>(*page));
    }
    if (auto problem = writer.Finish()) Fail("cannot finish: " + *problem);
  }
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) Fail(std::string("giflib cannot open it: ") + GifErrorString(error));
  if (DGifSlurp(gif) != GIF_OK) Fail(std::string("giflib cannot read it: ") + GifErrorString(gif->Error));
  if (gif->SWidth != kPageWidth || gif->SHeight != kPageHeight) Fail("another screen");
  if (gif->ImageCount != static_cast<int>(pages.size())) Fail("another number of frames");
  Page picture;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& frame = gif->SavedImages[i];
    const GifImageDesc& d = frame.ImageDesc;
    if (d.Left < 0 || d.Top < 0 || d.Width < 1 || d.Height < 1 || d.Left + d.Width > kPageWidth ||
        d.Top + d.Height > kPageHeight) {
      Fail("a frame off the screen");
    }
    for (int y = 0; y < d.Height; ++y) {
      std::memcpy(&picture.pixels[static_cast<std::size_t>(d.Top + y) * kPageWidth + d.Left],
                  &frame.RasterBits[static_cast<std::size_t>(y) * d.Width], d.Width);
    }
    if (picture.pixels != pages[i]->pixels) Fail("frame " + std::to_string(i) + " is not its page");
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(gif, i, &control) != GIF_OK) Fail("a frame without its delay");
    if (control.DelayTime != delays[i]) Fail("frame " + std::to_string(i) + " has another delay");
  }
  DGifCloseFile(gif, &error);
  unlink(path.c_str());
  return 0;
}
