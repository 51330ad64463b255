// Fuzzes the number entry: InputNumber driven by a host that serves the fuzz bytes as keys
// and ends when they run out. The line stays within 255 characters with its position inside
// it, the page shows exactly that line, and nothing is drawn off the page.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "display/conversion.h"
#include "display/entry.h"
#include "display/font.h"
#include "display/line_editor.h"
#include "display/page.h"
#include "display/text.h"
#include "fake_host.h"

namespace {

using namespace vuk;

constexpr const char* kPrompts[] = {"", "YA0 <100,200> =", "XB0 <30 ,100> =", "STEP <1 ,8>   ="};
constexpr unsigned char kMarkOverwrite = 219, kMarkInsert = 220;
constexpr int kFullCheckEvery = 64;  // waits between two checks of the whole line

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "line editor fuzz: %s\n", what.c_str());
  std::abort();
}

// The fuzz bytes as keys: a byte is a character key, except 0, which takes the next byte as
// the scan code of a key without a character (0 then 0 is Ctrl+Break).
class ByteKeys {
 public:
  ByteKeys(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return next_ == size_; }
  std::uint8_t Byte() { return AtEnd() ? 0 : data_[next_++]; }
  std::optional<Key> Next() {
    if (AtEnd()) return std::nullopt;
    const std::uint8_t code = data_[next_++];
    if (code != 0) return Key{code, 0};
    if (AtEnd()) return std::nullopt;
    return Key{0, data_[next_++]};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

// The set pixels of a cell are exactly those of `bits` (one byte per pixel row).
bool CellIs(int row, int column, const std::uint8_t (&bits)[kCellHeight]) {
  const Page& page = TheDisplay().page;
  const int x0 = (column - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      if ((page.at(x0 + x, y0 + y) != 0) != (((bits[y] >> (7 - x)) & 1) != 0)) return false;
  return true;
}

bool CellShows(int row, int column, unsigned char code, std::optional<unsigned char> mark) {
  std::uint8_t bits[kCellHeight];
  for (int y = 0; y < kCellHeight; ++y)
    bits[y] = static_cast<std::uint8_t>(kFont8x16[code][y] ^ (mark ? kFont8x16[*mark][y] : 0));
  return CellIs(row, column, bits);
}

// The host of the fuzzed entries. It keeps a line of its own, edited by the same keys in
// the same order (an entry's line starts empty), and at the key waits compares the page with
// it: the line runs on from the cell after "? " as text does, rows 1 to 29 scrolling up when
// it reaches below row 29.
class EntryFuzzHost : public FakeHost {
 public:
  explicit EntryFuzzHost(ByteKeys& keys) : keys_(keys) {}

  // The value the entry must return: the last accepted line, converted.
  std::optional<float> expected;

  Key WaitKey(KeyWait why) override {
    const std::optional<Key> key = keys_.Next();
    if (why == KeyWait::SingleKey) {  // the key wait of the *Break* stop
      if (!key) throw ProgramEnd{EndKind::KeysRanOut, {}};
      return *key;
    }
    if (newEntry_) StartEntry();
    const int last = std::max(line_.length - 1, line_.position);
    maxRow_ = std::max(maxRow_, row0_ + (column0_ - 1 + last) / kColumns);
    const bool ends = !key || *key == Key{13, 0} || *key == Key{3, 0} || *key == kCtrlBreak;
    CheckPage(ends || ++waits_ % kFullCheckEvery == 0);
    if (!key) throw ProgramEnd{EndKind::KeysRanOut, {}};

    const KeyResult result = ApplyKey(line_, *key);
    if (line_.length < 0 || line_.length > kMaxLineLength)
      Fail("a line of " + std::to_string(line_.length) + " characters");
    if (line_.position < 0 || line_.position > line_.length) Fail("a position outside the line");
    if (result == KeyResult::Refused) ++refusedHere_;
    maxShown_ = std::max(maxShown_, line_.length);
    if (result == KeyResult::Accepted) {
      const Conversion c = ConvertLine(line_.view());
      expected.reset();
      if (c.status == ConversionStatus::Ok) expected = c.value;
      newEntry_ = true;
    }
    return *key;
  }

  void Beep() override {
    FakeHost::Beep();
    --refusedHere_;
  }

  // Every refused key beeps once, and nothing else does.
  void CheckBeeps() const {
    if (refusedHere_ != 0) Fail("beeps that do not match the refused keys");
  }

 private:
  void StartEntry() {
    newEntry_ = false;
    line_ = EntryLine();
    maxShown_ = 0;
    waits_ = 0;
    // The cell of the line's first character: the cursor after "? ", or the start of the
    // next row when the prompt ended in column 80.
    const Display& d = TheDisplay();
    row0_ = d.row;
    column0_ = d.column;
    if (column0_ > kColumns) {
      column0_ = 1;
      ++row0_;
    }
    maxRow_ = row0_;
    if (row0_ < 1 || row0_ > kScrollRows) Fail("an entry that starts outside rows 1 to 29");
  }

  int RowOf(int index) const {
    return row0_ + (column0_ - 1 + index) / kColumns - std::max(0, maxRow_ - kScrollRows);
  }
  int ColumnOf(int index) const { return (column0_ - 1 + index) % kColumns + 1; }

  void CheckCell(int index) const {
    if (index < 0 || index >= std::max(line_.length, line_.position + 1)) return;
    const bool marked = index == line_.position;
    if (index >= line_.length && index >= maxShown_) return;  // the mark over what lay there
    const unsigned char code =
        index < line_.length ? static_cast<unsigned char>(line_.text[index]) : ' ';
    const std::optional<unsigned char> mark =
        marked ? std::optional<unsigned char>(line_.insert ? kMarkInsert : kMarkOverwrite)
               : std::nullopt;
    const int row = RowOf(index);
    if (row < 1 || row > kScrollRows) Fail("a line character off rows 1 to 29");
    if (!CellShows(row, ColumnOf(index), code, mark))
      Fail("the page does not show character " + std::to_string(index) + " of the line");
  }

  void CheckPage(bool whole) const {
    if (whole) {  // the cells the line has left are blank
      for (int i = 0; i < std::max(maxShown_, line_.position + 1); ++i) CheckCell(i);
      return;
    }
    for (int i : {line_.position - 1, line_.position, line_.position + 1, line_.length - 1}) CheckCell(i);
  }

  ByteKeys& keys_;
  EntryLine line_;
  bool newEntry_ = true;
  int row0_ = 1, column0_ = 1;
  int maxRow_ = 1;     // the lowest row the line has reached, before any scrolling
  int maxShown_ = 0;   // the longest the line has been in this entry
  int waits_ = 0;
  int refusedHere_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteKeys keys(data, size);
  EntryFuzzHost host(keys);
  BindDisplay(host);
  SetScreenMode(12);
  // Where the entries start and how: the row (1 to 29: entries never start on row 30), the
  // column, the prompt and the colour.
  const int row = 1 + keys.Byte() % kScrollRows;
  const int column = 1 + keys.Byte() % kColumns;
  const char* const prompt = kPrompts[keys.Byte() % std::size(kPrompts)];
  SetColour(1 + keys.Byte() % 15);
  Locate(row, column);
  try {
    for (;;) {
      const Single value = InputNumber(prompt);
      if (!host.expected || value.value() != *host.expected) Fail("a value that is not the line's");
      if (!std::isfinite(value.value())) Fail("a value that is not finite");
    }
  } catch (const ProgramEnd& end) {
    if (end.kind == EndKind::Error && end.message != "*Break*") Fail("an error stop: " + end.message);
  }
  host.CheckBeeps();
  for (const std::uint8_t p : TheDisplay().page.pixels)
    if (p > 15) Fail("a pixel of colour " + std::to_string(p));
  return 0;
}
