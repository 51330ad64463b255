// Fuzzes the key script parser of the headless host: any bytes give the presses of a script
// or one error naming a place inside the script, never a crash; the script written from the
// presses reads back as the same presses.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/common/keys/key_script.h"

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
  // The first press is never typed ahead. A written script parses, and once the few
  // control characters that have no name are left out (the first writing drops them), the
  // presses read back are exactly the presses written.
  if (!keys.empty() && keys.front().ahead) Fail("a first press typed ahead");
  const auto once = vuk::ParseKeyScript(vuk::WriteKeyScript(keys));
  const auto* writable = std::get_if<std::vector<vuk::ScriptedKey>>(&once);
  if (writable == nullptr) Fail("a written script that does not parse");
  const auto twice = vuk::ParseKeyScript(vuk::WriteKeyScript(*writable));
  const auto* read = std::get_if<std::vector<vuk::ScriptedKey>>(&twice);
  if (read == nullptr || *read != *writable) Fail("a written script that reads back otherwise");
  return 0;
}
