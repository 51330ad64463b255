// Tests of the shots: the PNG round trip (palette and colour numbers), the numbering and a
// write that cannot be done.
#include "platform/headless/shots.h"

#include <gtest/gtest.h>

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

TEST(Shots, PngHoldsThePaletteAndEveryColourNumber) {
  ScratchDir dir;
  static const Page page = Pattern();
  ASSERT_EQ(WritePagePng(page, dir.File("page.png")), std::nullopt);
  const std::optional<ShotImage> shot = ReadShot(dir.File("page.png"));
  ASSERT_TRUE(shot.has_value());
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

TEST(Shots, WriterNumbersItsShotsAndKeepsTheFirstFailure) {
  ScratchDir dir;
  static Page page;
  ShotWriter writer(dir.path());
  for (int i = 0; i < 3; ++i) {
    page.at(i, 0) = 15;
    writer.Take(page);
  }
  EXPECT_EQ(writer.taken(), 3);
  EXPECT_EQ(writer.failure(), "");
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"0001.png", "0002.png", "0003.png"}));
  const auto second = ReadShot(dir.File("0002.png"));
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->at(1, 0), 15);
  EXPECT_EQ(second->at(2, 0), 0);

  ShotWriter broken(dir.File("no/such/directory"));
  broken.Take(page);
  broken.Take(page);
  EXPECT_NE(broken.failure().find("no/such/directory/0001.png"), std::string::npos)
      << broken.failure();

  ShotWriter none("");
  none.Take(page);
  EXPECT_EQ(none.taken(), 0);
}

TEST(Shots, PrepareShotDirectoryMakesParentsAndRefusesAFile) {
  ScratchDir dir;
  EXPECT_EQ(PrepareShotDirectory(dir.File("a/b")), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("a/b")));
  EXPECT_EQ(PrepareShotDirectory(dir.File("a/b")), std::nullopt);  // already there
  std::ofstream(dir.File("file")) << "x";
  EXPECT_NE(PrepareShotDirectory(dir.File("file")), std::nullopt);
}

}  // namespace
}  // namespace vuk
