// The image data is compressed with ISA-L's deflate and put in one IDAT chunk; libpng writes
// the signature, the header, the palette and every chunk's length and checksum.
#include "platform/record/shot_png.h"

#include <isa-l/igzip_lib.h>
#include <png.h>

#include <memory>

namespace vuk {
namespace {

// ISA-L rather than zlib: on these pages of long runs of one colour its fastest level takes
// a sixth of the time of zlib's fastest settings, for files about a sixth larger, and shots
// are most of the time of a run that writes them.
class Deflater {
 public:
  // Compresses `packed` into out() as a zlib stream; gives its size, 0 when it could not.
  std::size_t Deflate(const PackedPage& packed) {
    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    stream.gzip_flag = IGZIP_ZLIB;
    stream.level = 1;
    stream.level_buf = level_.data();
    stream.level_buf_size = static_cast<std::uint32_t>(level_.size());
    stream.end_of_stream = 1;
    stream.next_in = const_cast<std::uint8_t*>(packed.bytes.data());  // only read
    stream.avail_in = static_cast<std::uint32_t>(packed.bytes.size());
    stream.next_out = out_.data();
    stream.avail_out = static_cast<std::uint32_t>(out_.size());
    if (isal_deflate_stateless(&stream) != COMP_OK) return 0;
    return stream.total_out;
  }
  const std::uint8_t* out() const { return out_.data(); }

 private:
  std::vector<std::uint8_t> level_ = std::vector<std::uint8_t>(ISAL_DEF_LVL1_DEFAULT);
  // Room for the image data stored uncompressed, with the framing of its blocks and stream.
  std::vector<std::uint8_t> out_ = std::vector<std::uint8_t>(sizeof(PackedPage) + 4096);
};

// One a thread, kept: its buffers are some hundred kilobytes.
Deflater& ThreadDeflater() {
  thread_local Deflater deflater;
  return deflater;
}

// Everything libpng's error jump may leave behind: made before setjmp, freed here.
struct Encoding {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<std::uint8_t>* file = nullptr;
  std::string problem;
  ~Encoding() {
    if (png != nullptr) png_destroy_write_struct(&png, &info);
  }
};

void KeepLibpngError(png_structp png, png_const_charp message) {
  static_cast<Encoding*>(png_get_error_ptr(png))->problem = message;
  png_longjmp(png, 1);
}

void IgnoreLibpngWarning(png_structp, png_const_charp) {}

// The file's room is reserved beforehand: nothing may throw through libpng.
void Append(png_structp png, png_bytep bytes, std::size_t size) {
  std::vector<std::uint8_t>& file = *static_cast<Encoding*>(png_get_io_ptr(png))->file;
  file.insert(file.end(), bytes, bytes + size);
}

void NoFlush(png_structp) {}

// The signature, the header, the palette, IDAT and IEND chunks' framing.
constexpr std::size_t kPngFraming = 8 + (12 + 13) + (12 + 3 * 16) + 12 + 12;

}  // namespace

void PackPage(const Page& page, PackedPage& packed) {
  const std::uint8_t* in = page.pixels.data();
  std::uint8_t* out = packed.bytes.data();
  for (int y = 0; y < kPageHeight; ++y, in += kPageWidth, out += kPackedRowBytes) {
    out[0] = 0;  // filter type none: filters cost time and win nothing on these pages
    for (int x = 0; x < kPageWidth / 2; ++x) {
      out[1 + x] = static_cast<std::uint8_t>(in[2 * x] << 4 | (in[2 * x + 1] & 15));
    }
  }
}

std::optional<std::string> EncodePng(const PackedPage& packed, std::vector<std::uint8_t>& file) {
  Deflater& deflater = ThreadDeflater();
  const std::size_t size = deflater.Deflate(packed);
  if (size == 0) return "the image data could not be compressed";
  file.clear();
  file.reserve(size + kPngFraming);

  const auto e = std::make_unique<Encoding>();
  e->file = &file;
  e->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, e.get(), KeepLibpngError,
                                   IgnoreLibpngWarning);
  if (e->png != nullptr) e->info = png_create_info_struct(e->png);
  if (e->info == nullptr) return "out of memory";
  if (setjmp(png_jmpbuf(e->png))) return e->problem;

  png_set_write_fn(e->png, e.get(), Append, NoFlush);
  png_set_IHDR(e->png, e->info, kPageWidth, kPageHeight, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
  png_set_PLTE(e->png, e->info, palette, 16);
  png_write_info(e->png, e->info);
  png_write_chunk(e->png, reinterpret_cast<png_const_bytep>("IDAT"), deflater.out(), size);
  png_write_chunk(e->png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  return std::nullopt;
}

}  // namespace vuk
