// TODO(entry): the full error report, its key wait and *Break*.
#include "display/termination.h"

#include <string>

#include "display/host.h"

namespace vuk {

void EndProgram() { throw ProgramEnd{EndKind::Normal, {}}; }

void StopWithError(std::string_view message, Where) {
  throw ProgramEnd{EndKind::Error, std::string(message)};
}

void StopOnBreak() { throw ProgramEnd{EndKind::Error, "*Break*"}; }

ErrorAddress AddressOf(Where where) { return {0, where.line & 0xFFFFu}; }

}  // namespace vuk
