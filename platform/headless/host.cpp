// The headless host's waits: a shot at every single-key wait, then the next key of the
// script. The rule of pressing is the scripted keyboard's.
#include "platform/headless/host.h"

namespace vuk {

Key HeadlessHost::WaitKey(KeyWait why) {
  if (why == KeyWait::SingleKey) record_.AtSingleKeyWait();
  if (const std::optional<Key> key = keyboard_.AtWait()) return *key;
  throw ProgramEnd{EndKind::KeysRanOut, {}};
}

}  // namespace vuk
