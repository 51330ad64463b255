// The window's values changed in place, as the side panel shows them: for each of YA, XB,
// STEP and AP a line of − and + and the value (a click on it to type another, in the panel:
// Enter takes it, Esc leaves it), the wheel over a line stepping it, AP's line only once the
// lesson has reached AP; the button that shows the handles over the page; the button that
// compares the lesson with the one before the change, and the values of that one; the
// program's answer to a value refused. The steps are the page's sliders': YA and XB by 1, STEP by
// 0.5, AP by 0.1, kept within the prompts' ranges (a value typed outside them steps from
// where it is). Plain logic: the host asks what a control or a key means and throws the
// change; nothing here runs the lesson.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "demo/lesson_texts.h"
#include "platform/common/keys/entry.h"
#include "platform/common/play/lesson_values_at.h"
#include "platform/common/play/what_if.h"
#include "platform/window/panel.h"

namespace vuk {

// A value asked for: `entry` to be `text`.
struct ValueAsked {
  Entry entry = Entry::YA;
  std::string text;
  bool operator==(const ValueAsked&) const = default;
};

// The value `text` (a number as the entry reads it) moved by `steps` of `entry`'s step
// (negative: down), within the entry's range where it was within it; `rodLength` bounds AP.
// Nothing when `text` is not a plain number.
std::optional<std::string> Stepped(Entry entry, std::string_view text, int steps,
                                   std::optional<float> rodLength);

// The sentence that says why `text` for `entry` is refused ("XB "abc" rifiutato: Redo from
// start (non è un numero)"): the program's own answer first, where it has one.
std::string RefusalSentence(Entry entry, std::string_view text, WhatIfRefusal refusal,
                            std::optional<float> rodLength, Language language);

class ValuePanel {
 public:
  // The ids of its controls, which no other block of the panel uses: each value's − , +
  // and the value itself, and the handles' button.
  static constexpr int kFirstId = 1000;
  static constexpr int MinusId(Entry e) { return kFirstId + static_cast<int>(e) * 4; }
  static constexpr int PlusId(Entry e) { return MinusId(e) + 1; }
  static constexpr int ValueId(Entry e) { return MinusId(e) + 2; }
  static constexpr int kHandlesId = kFirstId + 16;
  static constexpr int kCompareId = kFirstId + 17;
  // Whether `id` is one of a value's controls (the wheel over it steps that value).
  static constexpr bool IsValueControl(int id) {
    return id >= kFirstId && id < kHandlesId && (id - kFirstId) % 4 < 3;
  }

  // The values at the moment shown.
  void Show(const ValuesAt& values) { values_ = values; }
  const ValuesAt& values() const { return values_; }
  // The blocks for the panel (its strips only): the controls, and below them what is said
  // (a refusal, how typing ends, the values before the change), apart so that the controls
  // never move.
  PanelBlock Controls(bool handlesShown, Language language) const;
  PanelBlock Said(Language language) const;
  // The compare button, a block of its own between the two.
  PanelBlock CompareButton(Language language) const;

  // What a press on the control `id` asks: a value (− or +), or nothing (it began typing,
  // the handles' button: `handles` is then toggled, or the compare button, which toggles
  // comparing). False when `id` is not one of these.
  bool Pressed(int id, std::optional<ValueAsked>& asked, bool& handles);
  // The wheel over the control `id`: `steps` up (negative: down); nothing when `id` is no
  // value's.
  std::optional<ValueAsked> Wheel(int id, int steps) const;

  // Typing into the panel: whether a value is being typed, a character typed, the last
  // one taken back, Enter (the value asked for) and Esc.
  bool typing() const { return typing_.has_value(); }
  void Type(std::string_view text);
  void Backspace();
  std::optional<ValueAsked> Enter();
  void Leave() { typing_.reset(); }

  // Comparing: the values before the change kept (KeepBefore, as the change is made), said
  // under the controls while comparing is on.
  bool comparing() const { return comparing_; }
  void KeepBefore() { before_ = values_; }
  bool hasBefore() const { return before_.has_value(); }

  // A refusal to say, or none.
  void Refused(Entry entry, std::string_view text, WhatIfRefusal refusal, Language language);
  void ClearRefusal() { refusal_.clear(); }
  const std::string& refusal() const { return refusal_; }

 private:
  // Whether `entry` can be changed now: AP once the lesson has reached it; the others once
  // the run knows a value for them.
  bool Changeable(Entry entry) const;

  ValuesAt values_;
  std::optional<Entry> typing_;  // the value typed into
  std::string typed_;
  std::string refusal_;
  bool comparing_ = false;
  std::optional<ValuesAt> before_;
};

}  // namespace vuk
