#include "platform/common/pictures/gif_bytes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vuk {
namespace {

constexpr int kColourBits = 4;  // 16 colours: also LZW's minimum code size
constexpr int kClear = 1 << kColourBits;
constexpr int kEnd = kClear + 1;
constexpr int kLargestCodes = 4096;  // 12-bit codes
constexpr int kLargestCodeBits = 12;

void Put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Codes packed low bit first, cut into sub-blocks of at most 255 bytes.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(int code, int bits) {
    bits_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  void Close() {
    if (count_ > 0) Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
    if (!block_.empty()) Block();
    out_.push_back(0);
  }

 private:
  void Byte(std::uint8_t b) {
    block_.push_back(b);
    if (block_.size() == 255) Block();
  }
  void Block() {
    out_.push_back(static_cast<std::uint8_t>(block_.size()));
    out_.insert(out_.end(), block_.begin(), block_.end());
    block_.clear();
  }

  std::vector<std::uint8_t>& out_;
  std::vector<std::uint8_t> block_;
  std::uint32_t bits_ = 0;
  int count_ = 0;
};

}  // namespace

// The string table as a tree: the code of a string and the colour after it give the code of
// the longer string. Each entry carries the generation of the table it belongs to, so that
// starting a table again (every image, every full table) clears nothing.
class StringTable {
 public:
  void Restart() {
    if (++generation_ == 0) {  // after 65,535 restarts the old marks could match again
      next_.fill(0);
      generation_ = 1;
    }
  }
  int Find(int string, int colour) const {
    const std::uint32_t entry = next_[Index(string, colour)];
    return entry >> 16 == generation_ ? static_cast<int>(entry & 0xFFFF) : -1;
  }
  void Add(int string, int colour, int code) {
    next_[Index(string, colour)] = generation_ << 16 | static_cast<std::uint32_t>(code);
  }

 private:
  static std::size_t Index(int string, int colour) {
    return static_cast<std::size_t>(string) * kClear + static_cast<std::size_t>(colour);
  }
  std::array<std::uint32_t, kLargestCodes * kClear> next_{};
  std::uint32_t generation_ = 0;
};

void AppendLzwImage(const std::uint8_t* pixels, int stride, int w, int h,
                    std::vector<std::uint8_t>& out) {
  out.push_back(kColourBits);
  CodeWriter writer(out);
  static StringTable table;  // 256 KB, kept between images: GIFs are made on one thread
  table.Restart();
  int bits = kColourBits + 1;
  int free = kEnd + 1;
  writer.Put(kClear, bits);
  int string = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      const int colour = row[x] & (kClear - 1);
      if (string < 0) {
        string = colour;
        continue;
      }
      const int longer = table.Find(string, colour);
      if (longer >= 0) {
        string = longer;
        continue;
      }
      writer.Put(string, bits);
      if (free == kLargestCodes) {
        // The table is full: it starts again, as the reader's does at the clear code.
        writer.Put(kClear, bits);
        table.Restart();
        bits = kColourBits + 1;
        free = kEnd + 1;
      } else {
        table.Add(string, colour, free++);
        // The reader adds each string one code later than the writer does, so the code
        // after this one is the first that may need the wider size.
        if (free > (1 << bits) && bits < kLargestCodeBits) ++bits;
      }
      string = colour;
    }
  }
  if (string >= 0) writer.Put(string, bits);
  writer.Put(kEnd, bits);
  writer.Close();
}

GifBytes::GifBytes(std::size_t limit) : limit_(limit) {
  static const char kSignature[] = "GIF89a";  // GIF89a: delays and the loop
  bytes_.assign(kSignature, kSignature + 6);
  Put16(bytes_, kPageWidth);
  Put16(bytes_, kPageHeight);
  // A global colour table of 2^4 colours, 8 bits per primary; background 0, square pixels.
  bytes_.push_back(0x80 | (7 << 4) | (kColourBits - 1));
  bytes_.push_back(0);
  bytes_.push_back(0);
  for (const auto& colour : kPalette) {
    bytes_.push_back(colour.r);
    bytes_.push_back(colour.g);
    bytes_.push_back(colour.b);
  }
  // The application extension that makes viewers loop: loop count 0, for ever.
  static const std::uint8_t kLoopForever[] = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A',
                                              'P',  'E',  '2', '.', '0', 3,   1,   0,   0, 0};
  bytes_.insert(bytes_.end(), std::begin(kLoopForever), std::end(kLoopForever));
}

void GifBytes::Add(const Page& page, PageChanges* changes) {
  if (cut_) return;
  Append(canvas_.Next(page, changes));
}

void GifBytes::Append(const GifRect& rect) {
  const std::size_t before = bytes_.size();
  // The graphic control extension: each frame drawn over the ones before (disposal 1), its
  // delay until SetDelay, no transparent colour.
  const std::uint8_t control[] = {0x21, 0xF9, 4, 1 << 2, kGifShortestDelay, 0, 0, 0};
  bytes_.insert(bytes_.end(), std::begin(control), std::end(control));
  delayAt_ = before + 4;
  bytes_.push_back(0x2C);
  Put16(bytes_, rect.x);
  Put16(bytes_, rect.y);
  Put16(bytes_, rect.w);
  Put16(bytes_, rect.h);
  bytes_.push_back(0);  // no local colour table, not interlaced
  AppendLzwImage(canvas_.At(rect.x, rect.y), kPageWidth, rect.w, rect.h, bytes_);
  if (bytes_.size() + 1 > limit_) {
    bytes_.resize(before);  // no frame comes after (until a cut back), so the canvas may stay
    cut_ = true;
    return;
  }
  starts_.push_back(before);
  ++frames_;
}

void GifBytes::Compose(const Page& page, PageChanges* changes) {
  composed_ = canvas_.Next(page, changes);
}

void GifBytes::CutBack(int keep, bool again) {
  if (keep > frames_) return;  // the limit dropped frames before these: nothing comes after
  if (keep < frames_) {
    bytes_.resize(starts_[static_cast<std::size_t>(keep)]);
    starts_.resize(static_cast<std::size_t>(keep));
    frames_ = keep;
  }
  cut_ = false;  // the frames after these are another path's
  if (again) Append(composed_);
}

void GifBytes::SetDelay(int centiseconds) {
  if (frames_ == 0 || cut_) return;
  const int delay = std::clamp(centiseconds, kGifShortestDelay, kGifLongestDelay);
  bytes_[delayAt_] = static_cast<std::uint8_t>(delay & 0xFF);
  bytes_[delayAt_ + 1] = static_cast<std::uint8_t>(delay >> 8);
}

std::vector<std::uint8_t> GifBytes::Finish() const {
  std::vector<std::uint8_t> file = bytes_;
  file.push_back(0x3B);
  return file;
}

}  // namespace vuk
