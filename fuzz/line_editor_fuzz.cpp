// Fuzzes the number entry: InputNumber driven by a host that serves the fuzz bytes as keys
// and ends when they run out. The line stays within 255 characters with its position inside
// it, the page shows exactly that line, and nothing is drawn off the page.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "display/entry.h"
#include "display/named_keys.h"
#include "display/page.h"
#include "display/text.h"
#include "support/end_of.h"
#include "support/entry_watch.h"
#include "support/fake_host.h"

namespace {

using namespace vuk;

constexpr const char* kPrompts[] = {"", "YA0 <100,200> =", "XB0 <30 ,100> =", "STEP <1 ,8>   ="};
constexpr int kWholeCheckEvery = 64;  // key waits between two checks of the whole line

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "line editor fuzz: %s\n", what.c_str());
  std::abort();
}

// The fuzz bytes as keys: a byte is a character key, except 0, which takes the next byte as
// the scan code of a key without a character (0 then 0 is Ctrl+Break).
class ByteKeys {
 public:
  ByteKeys(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return next_ == size_ ? 0 : data_[next_++]; }
  std::optional<Key> Next() {
    if (next_ == size_) return std::nullopt;
    const std::uint8_t code = data_[next_++];
    if (code != 0) return Key{code, 0};
    if (next_ == size_) return std::nullopt;
    return Key{0, data_[next_++]};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

class EntryFuzzHost : public FakeHost {
 public:
  explicit EntryFuzzHost(ByteKeys& bytes) : keys_(bytes) {}

  Key WaitKey(KeyWait why) override {
    const std::optional<Key> key = keys_.Next();
    if (why == KeyWait::SingleKey) {  // the key wait of the *Break* stop
      if (!key) throw ProgramEnd{EndKind::KeysRanOut, {}};
      return *key;
    }
    // The whole line before a key that ends the entry, before the end and now and then.
    const bool ends = !key || *key == Named("Enter") || *key == Named("Ctrl+C") ||
                      *key == kCtrlBreak;
    watch.AtEntryWait(ends || ++waits_ % kWholeCheckEvery == 0);
    if (!watch.problem().empty()) Fail(watch.problem());
    if (!key) throw ProgramEnd{EndKind::KeysRanOut, {}};
    watch.AfterEntryKey(*key);
    if (!watch.problem().empty()) Fail(watch.problem());
    return *key;
  }

  EntryWatch watch;

 private:
  ByteKeys& keys_;
  int waits_ = 0;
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
  const std::string end = EndOf([&] {
    for (;;) {
      const Single value = InputNumber(prompt);
      const auto& accepted = host.watch.accepted();
      if (!accepted || accepted->status != ConversionStatus::Ok || value.value() != accepted->value)
        Fail("a value that is not the accepted line's");
      if (!std::isfinite(value.value())) Fail("a value that is not finite");
    }
  });
  if (end != "*Break*" && end != "(keys ran out)") Fail("an end by " + end);
  if (host.beeps != host.watch.refused()) Fail("beeps that are not the refused keys");
  for (const std::uint8_t p : TheDisplay().page.pixels)
    if (p > 15) Fail("a pixel of colour " + std::to_string(p));
  return 0;
}
