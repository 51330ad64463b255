// Fuzzes the key script parser of the headless host: any bytes give the presses of a script
// or one error naming a place inside the script, never a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/common/key_script.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "key script fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The script in a buffer of exactly its size: a read past its end is an ASan report.
  const auto copy = std::make_unique<char[]>(size == 0 ? 1 : size);
  if (size != 0) std::memcpy(copy.get(), data, size);
  const std::string_view script(copy.get(), size);

  const auto parsed = vuk::ParseKeyScript(script);
  if (const auto* error = std::get_if<vuk::ScriptError>(&parsed)) {
    if (error->problem.empty()) Fail("an error without a problem");
    if (error->position >= size) Fail("an error offset outside the script");
    const std::string line = vuk::Describe(*error);
    if (line.find('\n') != std::string::npos) Fail("a report of more than one line");
    if (line.find("offset " + std::to_string(error->position)) == std::string::npos)
      Fail("a report that does not give the offset");
    return 0;
  }
  const auto& keys = std::get<std::vector<vuk::ScriptedKey>>(parsed);
  // Every press takes at least one byte of the script; the first press is never typed ahead.
  if (keys.size() > size) Fail("more presses than bytes");
  if (!keys.empty() && keys.front().ahead) Fail("a first press typed ahead");
  return 0;
}
