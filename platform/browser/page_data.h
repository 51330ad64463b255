// What the page keeps of a run that has ended, made from the keys of the path the lesson
// finally took by the headless rule: the numbers of every moment as CSV (the bytes headless
// --numbers writes for those keys), for the page's "download data" and its chart, and the
// worksheet's pages as SVG for the browser's print, in the page's language.
#pragma once

#include <vector>

#include "demo/lesson_texts.h"
#include "platform/common/keys/key_script.h"

namespace vuk {

// Runs the program silently on `keys` with the lesson in `lesson` and hands the page the
// table and the worksheet; the page and the shared state are then left as that run leaves
// them (the caller puts the page back). The same path again (the player gone back to the end of it) is not run again: the page
// keeps what it was handed.
void KeepRunData(const std::vector<ScriptedKey>& keys, Language lesson);

}  // namespace vuk
