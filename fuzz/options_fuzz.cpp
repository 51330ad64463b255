// Fuzzes the command line: the input split on NUL bytes is the arguments. The parser never
// crashes, gives the same answer every time (getopt_long's state is its own each call), and
// what it accepts keeps the options' rules: values within their ranges, --keys and
// --keys-file never both, --headless with a key script and without the window's options.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/common/command_line/options.h"

namespace {

using namespace vuk;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "options fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> texts(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) texts.emplace_back();
    else texts.back().push_back(static_cast<char>(data[i]));
  }
  if (size == 0) texts.clear();
  const std::vector<std::string_view> args(texts.begin(), texts.end());
  const auto first = ParseOptions(args);
  const auto second = ParseOptions(args);
  if (const auto* error = std::get_if<UsageError>(&first)) {
    const auto* again = std::get_if<UsageError>(&second);
    if (again == nullptr || again->problem != error->problem) Fail("two answers to one line");
    if (error->problem.empty()) Fail("a refusal that says nothing");
    return 0;
  }
  const Options& o = std::get<Options>(first);
  const auto* again = std::get_if<Options>(&second);
  if (again == nullptr || !(*again == o)) Fail("two answers to one line");
  if (o.help || o.version) return 0;
  if (o.scale < 0 || o.scale > kMaxScale) Fail("a scale out of its range");
  if (o.autoSeconds && !(*o.autoSeconds >= 0 && *o.autoSeconds <= kMaxAutoSeconds)) {
    Fail("--auto out of its range");
  }
  if (o.keys && o.keysFile) Fail("--keys and --keys-file both taken");
  if (o.lesson && (o.keys || o.keysFile)) Fail("--lesson taken with a key script");
  if (o.keysFile && o.keysFile->empty()) Fail("an empty key file name");
  if (o.headless) {
    if (!o.keys && !o.keysFile && !o.lesson) Fail("--headless without keys or a lesson");
    if (o.scale != 0 || o.fullscreen || o.hold || o.autoSeconds) {
      Fail("a window option taken with --headless");
    }
  }
  return 0;
}
