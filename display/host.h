// The surface every host (headless, window, browser) implements for the core: keys, beeps,
// presenting the page and the starting text display. The core never includes a host header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vuk {

// One key press. A character key carries its code page 437 byte in `code`; a key without a
// character has code 0 and its PC scan code in `scan`. Ctrl+Break is the key {0, 0}.
struct Key {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;
  bool operator==(const Key&) const = default;
};

constexpr Key kCtrlBreak{0, 0};

// Why the core waits: a single-key wait (`WaitKey`, the error stop) or one key of an entry.
enum class KeyWait { SingleKey, Entry };

// How the run ended. Thrown as `ProgramEnd` by `EndProgram`, by the error stop once it is
// finished (`StopWithError`, `FinishErrorStop`) and by a host that cannot go on (a headless
// script that ran out of keys, a closed window).
// CutShort: a host ended the run where it stood (a stop signal, an output that failed).
// AtMoment: a host ended the run at the moment it was asked to stop at (--at), as a normal end.
enum class EndKind { Normal, Error, KeysRanOut, CutShort, AtMoment };

// The sweeps, in the order the program runs them; the first two wait for a key at every
// position, the ellipsograph runs by itself.
enum class SweepKind { FixedCentrode, MovingCentrode, Ellipsograph };

struct ProgramEnd {
  EndKind kind = EndKind::Normal;
  std::string message;  // the error's message text for EndKind::Error, the reason for CutShort;
                        // for KeysRanOut why no key can come, when the host can say (a lesson's);
                        // for AtMoment the moment's name
};

// What every host must implement. All calls come from the core's one thread.
//
// What may be thrown through the core: ProgramEnd, from the core's own ends and from a
// host's WaitKey that no key can ever come to; ErrorStop, from the error stop on its way to
// the top of the run (termination.h); and, from any call of a host, an exception of
// the host's own that the host's run catches (the window's WindowInterrupted on a signal).
// The core holds no resource across a call, so either leaves it in a state that is only
// ever thrown away: the next run starts from BindDisplay and ResetSharedState.
class Host {
 public:
  virtual ~Host() = default;

  // Takes the oldest queued key, waiting for one if none is queued. The page as it stands
  // must be visible while the host waits. May throw ProgramEnd (no key can ever come).
  virtual Key WaitKey(KeyWait why) = 0;
  // Takes the oldest queued key, never waits.
  virtual std::optional<Key> PollKey() = 0;
  // Drops every queued key (the error stop does this before its key wait).
  virtual void DiscardKeys() = 0;
  virtual void Beep() = 0;
  // The error stop's short pause before its key wait.
  virtual void Pause() = 0;
  // The page changed (a line, a text, a clear); a host with a screen shows it at its frame
  // rate. Single points do not call this: they always come with a line after them.
  virtual void Drawn() {}
  // A line in colour 0 is about to be drawn over what lies under it (the program's only way
  // of erasing). A host with a screen first makes sure the page as it stands has been on
  // screen, so that nothing drawn disappears unseen.
  virtual void Erasing() {}
  // A line is about to be drawn (or fall wholly off the page, or stop the program in its
  // clipping): its ends as pixels, before clipping. For a host that looks at the lines
  // themselves.
  virtual void DrawingLine(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) {}
  // Clears the text display the program was started from and homes its cursor (the one
  // `ClearScreen` before the graphics page is selected).
  virtual void ClearStartingDisplay() = 0;

  // Where the run stands, for a host that says so outside the page (a window's title, a web
  // page's status line); nothing of it reaches the page. An entry (InputNumber) begins; the
  // run's entries come in the program's fixed order: YA, XB, STEP, then AP until it fits.
  virtual void EntryBegins() {}
  // The sweep `sweep` is at `position` (from 1) of its `positions` (0 when too many to
  // count).
  virtual void SweepAt(SweepKind /*sweep*/, int /*position*/, int /*positions*/) {}
};

}  // namespace vuk
