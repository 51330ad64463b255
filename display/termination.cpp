#include "display/termination.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "display/host.h"
#include "display/page.h"
#include "display/text.h"

namespace vuk {
namespace {

// The module name always fills eight columns.
constexpr char kModule[] = "VUK     ";

// 32-bit FNV-1a, folded to 16 bits.
unsigned Hash16(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return (h >> 16) ^ (h & 0xFFFFu);
}

// The file name without its directories, which depend on where the program was built.
std::string_view BaseName(const char* file) {
  const std::string_view path = file ? file : "";
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "Hit any key to return to system", one key not shown, then the end.
[[noreturn]] void AwaitKeyAndEnd(std::string_view message) {
  Host& host = *TheDisplay().host;
  NewLine();
  PrintCharacters("Hit any key to return to system");
  try {
    host.Pause();
    host.DiscardKeys();
    host.WaitKey(KeyWait::SingleKey);
  } catch (const ProgramEnd& end) {
    // A window closed here ends the program, but it ends as the error stop it already is: a
    // closed window must not turn a failure into a normal end. A headless script that ran
    // out keeps its own end.
    if (end.kind != EndKind::Normal) throw;
    throw ProgramEnd{EndKind::Error, std::string(message)};
  }
  NewLine();
  throw ProgramEnd{EndKind::Error, std::string(message)};
}

}  // namespace

ErrorAddress AddressOf(Where where) { return {Hash16(BaseName(where.file)), where.line & 0xFFFFu}; }

void EndProgram() { throw ProgramEnd{EndKind::Normal, {}}; }

void StopWithError(std::string_view message, Where where) {
  const ErrorAddress address = AddressOf(where);
  char location[10];
  std::snprintf(location, sizeof location, "%04X:%04X", address.segment, address.offset);
  std::string line(message);
  line += " in ";
  line += "module ";
  line += kModule;
  line += " at address ";
  line += location;
  throw ErrorStop{{EndKind::Error, std::string(message)}, std::move(line), true};
}

void StopOnBreak() {
  constexpr char kBreak[] = "*Break*";
  throw ErrorStop{{EndKind::Error, kBreak}, kBreak, false};
}

void FinishErrorStop(const ErrorStop& stop) {
  if (stop.ownLine) NewLine();
  PrintCharacters(stop.report);
  if (stop.ownLine) NewLine();
  AwaitKeyAndEnd(stop.message);
}

}  // namespace vuk
