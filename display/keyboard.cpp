/*
 * Turns key presses taken from the display's host into byte strings.
 */
#include "display/keyboard.h"

#include "display/page.h"

namespace vuk {

std::string WaitKey() {
  const Key key = TheDisplay().host->WaitKey(KeyWait::SingleKey);
  return std::string(1, static_cast<char>(key.code));
}

std::string PollKey() {
  const std::optional<Key> key = TheDisplay().host->PollKey();
  if (!key) return std::string();
  if (key->code != 0) return std::string(1, static_cast<char>(key->code));
  // Ctrl+Break, the key {0, 0}, gives two NULs here, so it stays distinct from an empty queue.
  return std::string{'\0', static_cast<char>(key->scan)};
}

}  // namespace vuk
