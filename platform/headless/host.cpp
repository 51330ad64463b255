#include "platform/headless/host.h"

#include <cstdio>

#include "platform/common/run.h"

namespace vuk {

Key HeadlessHost::WaitKey(KeyWait /*why*/) {
  if (const std::optional<Key> key = keyboard_.AtWait()) return *key;
  throw ProgramEnd{EndKind::KeysRanOut, {}};
}

int RunHeadless(std::vector<ScriptedKey> script, RunRecord& record, Language language) {
  HeadlessHost host(std::move(script));
  const int status = RunToEnd(host, record, language);
  if (status == kExitNormal && host.UnusedKeys() > 0) {
    std::fprintf(stderr, "vuk: the program ended with %zu key%s of the key script not used\n",
                 host.UnusedKeys(), host.UnusedKeys() == 1 ? "" : "s");
  }
  return status;
}

}  // namespace vuk
