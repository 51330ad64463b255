// Fuzzes the key script's round trip: a script that parses is written back into one that
// parses into the same presses (so a copied link replays its run), and any presses a host may
// make are written into a script that parses into those of them that can be written, in
// order, with the same moments, and is written back the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "platform/common/keys/key_script.h"

namespace {

using namespace vuk;

[[noreturn]] void Fail(const char* what, const std::string& script) {
  std::fprintf(stderr, "key script round trip fuzz: %s in \"%s\"\n", what, script.c_str());
  std::abort();
}

std::vector<ScriptedKey> MustParse(const std::string& script) {
  auto parsed = ParseKeyScript(script);
  if (!std::holds_alternative<std::vector<ScriptedKey>>(parsed)) {
    Fail("a written script that does not parse", script);
  }
  return std::get<std::vector<ScriptedKey>>(std::move(parsed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool()) {
    // A script, as typed.
    const std::string script = in.ConsumeRemainingBytesAsString();
    const auto parsed = ParseKeyScript(script);
    if (!std::holds_alternative<std::vector<ScriptedKey>>(parsed)) return 0;
    const auto& keys = std::get<std::vector<ScriptedKey>>(parsed);
    const std::string written = WriteKeyScript(keys);
    if (MustParse(written) != keys) Fail("a script that does not read back the same", written);
    return 0;
  }
  // Presses, as a host makes them: any code and scan code, typed ahead or not.
  std::vector<ScriptedKey> presses;
  while (in.remaining_bytes() >= 3) {
    const auto code = in.ConsumeIntegral<std::uint8_t>();
    const auto scan = in.ConsumeIntegral<std::uint8_t>();
    const bool ahead = (in.ConsumeIntegral<std::uint8_t>() & 1) != 0;
    presses.push_back({Key{code, scan}, ahead});
  }
  const std::string written = WriteKeyScript(presses);
  const std::vector<ScriptedKey> read = MustParse(written);
  // The keys read are the presses' keys in order, some left out.
  std::size_t at = 0;
  for (const ScriptedKey& key : read) {
    while (at < presses.size() && !(presses[at].key == key.key)) ++at;
    if (at == presses.size()) Fail("a key read that was not pressed, or out of order", written);
    // Typed ahead only where the press was.
    if (key.ahead && !presses[at].ahead) Fail("a key typed ahead that was not", written);
    ++at;
  }
  if (WriteKeyScript(read) != written) Fail("a script not written back the same", written);
  return 0;
}
