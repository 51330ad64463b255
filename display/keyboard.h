// Single keys from the host's queue: WaitKey and PollKey, and their key texts.
#pragma once

#include <string>

namespace vuk {

// One character; a key without a character gives the character 0 alone.
std::string WaitKey();
// Empty with nothing queued; a character; or 0 followed by the scan code.
std::string PollKey();

}  // namespace vuk
