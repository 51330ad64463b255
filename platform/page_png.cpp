// The PNG encoder of the shots: the chunks and their CRCs, and the image data compressed as
// runs of one colour. Decoding is any PNG reader's (the tests use libpng).
//
// A shot must cost well under a millisecond, and general-purpose deflate (zlib at its fastest
// level) takes about half of one for a page, looking for repeats that the page does not have:
// it is long runs of black with some text and lines. So the rows are coded as runs here, each
// as its colour followed by copies of the byte before (deflate matches at distance 1) in one
// block of deflate's fixed codes (RFC 1951, 3.2.6). The zlib checksum is summed a run at a
// time as well. Any deflate decoder reads the result.
#include "platform/page_png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace vuk {
namespace {

// ---- Deflate with fixed codes, runs only ----

struct Code {
  std::uint32_t bits;  // in the order they go into the stream (first bit lowest)
  int length;
};

// Huffman codes are sent from their most significant bit; the stream fills bytes from the
// least significant one.
constexpr std::uint32_t Reversed(std::uint32_t code, int length) {
  std::uint32_t r = 0;
  for (int i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
  return r;
}

// The fixed literal/length code of a symbol 0 to 287.
constexpr Code FixedCode(int symbol) {
  if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
  return {Reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr int kEndOfBlock = 256;
constexpr int kShortestCopy = 3, kLongestCopy = 258;

// The copy of `length` bytes from distance 1: its length code with the extra bits, then
// distance code 0 (five zero bits, no extra bits).
constexpr Code CopyCode(int length) {
  constexpr int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  int i = 28;
  while (kBase[i] > length) --i;
  const Code code = FixedCode(257 + i);
  return {code.bits | static_cast<std::uint32_t>(length - kBase[i]) << code.length,
          code.length + kExtra[i] + 5};
}

template <int N, class F>
constexpr std::array<Code, N> Table(F code) {
  std::array<Code, N> table{};
  for (int i = 0; i < N; ++i) table[i] = code(i);
  return table;
}

constexpr auto kLiterals = Table<257>(FixedCode);
constexpr auto kCopies = Table<kLongestCopy + 1>([](int n) {
  return n < kShortestCopy ? Code{0, 0} : CopyCode(n);
});

class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void Put(Code c) {
    pending_ |= static_cast<std::uint64_t>(c.bits) << count_;
    count_ += c.length;
    for (; count_ >= 8; count_ -= 8, pending_ >>= 8) out_.push_back(static_cast<std::uint8_t>(pending_));
  }
  // The last byte, its unused bits zero.
  void Finish() {
    if (count_ > 0) out_.push_back(static_cast<std::uint8_t>(pending_));
    pending_ = 0;
    count_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t pending_ = 0;
  int count_ = 0;
};

// The zlib checksum (RFC 1950, 8.2) of runs: n bytes c move the sums (a, b) to
// (a + n c, b + n a + c n (n + 1) / 2).
class Adler32 {
 public:
  void AddRun(std::uint8_t c, std::uint64_t n) {
    b_ = (b_ + n * a_ + c * (n * (n + 1) / 2)) % kModulus;
    a_ = (a_ + n * c) % kModulus;
  }
  std::uint32_t value() const { return static_cast<std::uint32_t>(b_ << 16 | a_); }

 private:
  static constexpr std::uint64_t kModulus = 65521;
  std::uint64_t a_ = 1, b_ = 0;
};

// The length of the run of data[0] at the start of data (8 bytes compared at a time).
std::size_t RunLength(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t c = data[0];
  const std::uint64_t eight = 0x0101010101010101ull * c;
  std::size_t n = 1;
  for (std::uint64_t word; n + 8 <= size; n += 8) {
    std::memcpy(&word, data + n, sizeof word);
    if (word != eight) break;
  }
  while (n < size && data[n] == c) ++n;
  return n;
}

// A zlib stream of `data`: header, one final block of fixed codes, checksum.
void Compress(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out) {
  out.push_back(0x78);  // deflate, 32 KB window
  out.push_back(0x01);  // no dictionary, fastest; 0x7801 is a multiple of 31
  BitWriter bits(out);
  bits.Put({0b011, 3});  // the final block, fixed codes
  Adler32 sum;
  for (std::size_t i = 0; i < data.size();) {
    const std::uint8_t c = data[i];
    const std::size_t n = RunLength(data.data() + i, data.size() - i);
    sum.AddRun(c, n);
    i += n;
    bits.Put(kLiterals[c]);
    std::size_t left = n - 1;
    for (; left >= kShortestCopy; left -= std::min<std::size_t>(left, kLongestCopy))
      bits.Put(kCopies[std::min<std::size_t>(left, kLongestCopy)]);
    for (; left > 0; --left) bits.Put(kLiterals[c]);
  }
  bits.Put(kLiterals[kEndOfBlock]);
  bits.Finish();
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(sum.value() >> shift));
}

// ---- PNG chunks ----

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Length, type, data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePagePng(const Page& page) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

  std::vector<std::uint8_t> header;
  PutBigEndian(header, kPageWidth);
  PutBigEndian(header, kPageHeight);
  // Bit depth 8, indexed colour, deflate, the standard filters (each row names its own),
  // not interlaced.
  header.insert(header.end(), {8, 3, 0, 0, 0});
  PutChunk(png, "IHDR", header);

  std::vector<std::uint8_t> palette;
  for (const Rgb& c : kPalette) palette.insert(palette.end(), {c.r, c.g, c.b});
  PutChunk(png, "PLTE", palette);

  // Each row is its filter type (0, none) and its pixels.
  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(kPageWidth + 1) * kPageHeight);
  for (int y = 0; y < kPageHeight; ++y) {
    rows.push_back(0);
    const auto start = page.pixels.begin() + static_cast<std::ptrdiff_t>(y) * kPageWidth;
    rows.insert(rows.end(), start, start + kPageWidth);
  }
  std::vector<std::uint8_t> data;
  data.reserve(64 * 1024);
  Compress(rows, data);
  PutChunk(png, "IDAT", data);

  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace vuk
