// The PNG encoder of the shots on pages that its run coding must get right: each file read
// back by libpng, and its image data inflated by zlib, whose checksum test is strict.
#include "platform/page_png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/shots.h"
#include "run_vuk.h"

namespace vuk {
namespace {

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// Each byte is widened before its shift: as a plain int, a first byte of 128 or more would be
// shifted into the sign bit.
std::uint32_t BigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The chunks after the signature, each CRC checked.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
  std::vector<Chunk> chunks;
  // Starts past the 8-byte signature. 12 is the size of a chunk with no data: length, type and
  // CRC, 4 bytes each.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(&png[at]);
    const std::uint8_t* type = &png[at + 4];
    // The CRC covers the type and the data but not the length field, hence 4 + length; the stored
    // value follows the data.
    EXPECT_EQ(BigEndian(type + 4 + length), crc32(0L, type, 4 + length));
    chunks.push_back({std::string(type, type + 4),
                      std::vector<std::uint8_t>(type + 4, type + 4 + length)});
    at += 12 + length;
  }
  return chunks;
}

// Every row as its filter type 0 and its pixels.
std::vector<std::uint8_t> Rows(const Page& page) {
  // What the inflated image data must equal: kPageHeight rows of 1 + kPageWidth bytes, one byte a
  // pixel.
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < kPageHeight; ++y) {
    rows.push_back(0);
    for (int x = 0; x < kPageWidth; ++x) rows.push_back(page.at(x, y));
  }
  return rows;
}

struct Case {
  const char* what;
  std::function<void(Page&)> paint;
};

const Case kCases[] = {
    {"black", [](Page&) {}},
    {"white: runs of 640 cut by every row's filter byte",
     [](Page& p) { p.pixels.fill(15); }},
    {"runs of every length from 1 to 700, across the ends of rows",
     [](Page& p) {
       std::size_t at = 0;
       // After 700 the length goes back to 1. Neighbouring runs differ in colour, even there (700
       // % 16 is 12, then 1), so they never merge into a longer one.
       for (int n = 1; at < p.pixels.size(); n = n % 700 + 1) {
         for (int k = 0; k < n && at < p.pixels.size(); ++k) p.pixels[at++] = n % 16;
       }
     }},
    {"copies of 256 to 262 and of twice 258 with 0, 1, 2, 3 left over",
     [](Page& p) {
       const int lengths[] = {256, 257, 258, 259, 260, 261, 262, 516, 517, 518, 519};
       std::size_t at = 0;
       for (int round = 0; at < p.pixels.size(); ++round) {
         for (int n : lengths) {
           // The colour stays within 1 to 15, so the 0 written after each run always ends it.
           // Deflate's longest match is 258 bytes, which these lengths straddle.
           for (int k = 0; k < n && at < p.pixels.size(); ++k) p.pixels[at++] = 1 + round % 15;
           if (at < p.pixels.size()) p.pixels[at++] = 0;
         }
       }
     }},
    {"every colour at random: no run longer than chance makes it",
     [](Page& p) {
       // The fixed seed gives the same noise on every run.
       std::mt19937 random(7);
       for (auto& pixel : p.pixels) pixel = static_cast<std::uint8_t>(random() % 16);
     }},
};

TEST(PagePng, PagesComeBackPixelForPixel) {
  ScratchDir dir;
  static Page page;
  for (const Case& c : kCases) {
    // The page is shared by all cases, and "black" paints nothing, so it relies on this clearing.
    page.pixels.fill(0);
    c.paint(page);
    const std::vector<std::uint8_t> png = EncodePagePng(page);
    const std::vector<Chunk> chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 4u) << c.what;
    EXPECT_EQ(chunks[0].type + chunks[1].type + chunks[2].type + chunks[3].type,
              "IHDRPLTEIDATIEND") << c.what;

    const std::vector<std::uint8_t> rows = Rows(page);
    // The spare byte lets output one byte too long inflate and then fail the comparison, instead
    // of stopping uncompress for lack of room.
    std::vector<std::uint8_t> inflated(rows.size() + 1);
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &size, chunks[2].data.data(), chunks[2].data.size()),
              Z_OK) << c.what;
    inflated.resize(size);
    EXPECT_TRUE(inflated == rows) << c.what;

    ASSERT_EQ(WritePagePng(page, dir.File("page.png")), std::nullopt);
    const std::optional<ShotImage> shot = ReadShot(dir.File("page.png"));
    ASSERT_TRUE(shot.has_value()) << c.what;
    EXPECT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(), shot->pixels.begin()))
        << c.what;
  }
}

// A shot goes over the file of a run before in place: what was longer is cut off.
TEST(PagePng, AShotOverALongerFileLeavesJustTheShot) {
  ScratchDir dir;
  static Page page;
  page.pixels.fill(0);
  page.at(5, 7) = 4;
  const std::string path = dir.File("0001.png");
  // The temporary stream is closed at the end of this statement, so the long file is complete
  // before the shot is written.
  std::ofstream(path, std::ios::binary) << std::string(100000, 'x');
  ASSERT_EQ(WritePagePng(page, path), std::nullopt);
  // The size shows a leftover tail, which reading the image back could miss, as a PNG ends at its
  // IEND chunk.
  EXPECT_EQ(std::filesystem::file_size(path), EncodePagePng(page).size());
  const std::optional<ShotImage> shot = ReadShot(path);
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->at(5, 7), 4);
}

}  // namespace
}  // namespace vuk
