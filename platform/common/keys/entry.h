// The numbers a lesson types, by name: the entries the program asks for, in its order. The
// lesson's values are kept by entry, and where the user is in the lesson names the entry
// being typed.
#pragma once

namespace vuk {

// The numbers typed, in the order the program asks for them (AP again until it fits).
enum class Entry { YA, XB, STEP, AP };

}  // namespace vuk
