#include "platform/window/value_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/common/play/host_words.h"

namespace vuk {
namespace {

constexpr int kEntries = 4;
constexpr const char* kNames[kEntries] = {"YA", "XB", "STEP", "AP"};
// By Entry: the page's sliders, the prompts' ranges (AP's top is set by the rod's length).
struct Range {
  double low, high, step;
};
constexpr Range kRanges[kEntries] = {{100, 200, 1}, {30, 100, 1}, {1, 8, 0.5}, {0, 0, 0.1}};
// Under each value a control of its own: − , + and the value, by these offsets.
constexpr int kMinus = 0, kPlus = 1, kValue = 2, kPerEntry = 4;
constexpr int kHandlesId = ValuePanel::kHandlesId;
static_assert(ValuePanel::ValueId(Entry::YA) == ValuePanel::kFirstId + kValue);
static_assert(kHandlesId == ValuePanel::kFirstId + kEntries * kPerEntry);
constexpr std::size_t kMostTyped = 40;  // the longest line the panel takes

int IdOf(int entry, int part) { return ValuePanel::kFirstId + entry * kPerEntry + part; }

// The entry and part of a value's control, or nothing.
std::optional<std::pair<int, int>> PartOf(int id) {
  const int offset = id - ValuePanel::kFirstId;
  if (offset < 0 || offset >= kEntries * kPerEntry || offset % kPerEntry > kValue) {
    return std::nullopt;
  }
  return std::pair{offset / kPerEntry, offset % kPerEntry};
}

// `text` as a plain decimal number, wholly.
std::optional<double> Plain(std::string_view text) {
  const std::string copy(text);
  if (copy.empty() || copy.find_first_not_of("0123456789.+-eE") != std::string::npos) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// `value` with one decimal, in the language's way ("208,8").
std::string OneDecimal(float value, Language language) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  std::string said(text);
  if (const std::size_t point = said.find('.'); point != std::string::npos) {
    said.replace(point, 1, WordsOf(language).decimalPoint);
  }
  return said;
}

}  // namespace

std::optional<std::string> Stepped(Entry entry, std::string_view text, int steps,
                                   std::optional<float> rodLength) {
  const std::optional<double> from = Plain(text);
  if (!from) return std::nullopt;
  Range range = kRanges[static_cast<int>(entry)];
  if (entry == Entry::AP) {
    // The page's AP slider ends 5 short of the rod's whole length.
    range.high = rodLength ? std::floor(static_cast<double>(*rodLength)) - 5 : *from;
    range.high = std::max(range.high, range.low);
  }
  // On the step's grid, as a slider moves.
  double to = std::round((*from + steps * range.step) / range.step) * range.step;
  if (*from >= range.low && *from <= range.high) to = std::clamp(to, range.low, range.high);
  return TypedText(static_cast<float>(to));
}

std::string RefusalSentence(Entry entry, std::string_view text, WhatIfRefusal refusal,
                            std::optional<float> rodLength, Language language) {
  const HostWords& words = WordsOf(language);
  std::string why;
  switch (refusal) {
    case WhatIfRefusal::RedoFromStart:
    case WhatIfRefusal::TypeMismatch: why = words.refusalNotANumber; break;
    case WhatIfRefusal::Overflow: why = words.refusalTooLarge; break;
    case WhatIfRefusal::ApOutOfRange:
      why = Filled(words.refusalApRange, {rodLength ? OneDecimal(*rodLength, language) : "L"});
      break;
    case WhatIfRefusal::ApNotReached: why = words.refusalApNotReached; break;
    case WhatIfRefusal::NoValue: why = words.refusalNoValue; break;
    case WhatIfRefusal::None: return {};
  }
  std::string answer;
  for (const std::string& line : ProgramAnswer(refusal)) {
    answer += (answer.empty() ? "" : " \xC2\xB7 ") + line;
  }
  const std::string said = answer.empty() ? why : answer + " (" + why + ")";
  return Filled(words.refused, {kNames[static_cast<int>(entry)], std::string(text), said});
}

bool ValuePanel::Changeable(Entry entry) const {
  return entry != Entry::AP || values_.apReached;
}

PanelBlock ValuePanel::Controls(bool handlesShown, Language language) const {
  const HostWords& words = WordsOf(language);
  PanelBlock block;
  block.side = PanelSide::Left;
  block.inBand = false;
  block.paragraphs = {words.whatIf};
  for (int e = 0; e < kEntries; ++e) {
    if (!Changeable(static_cast<Entry>(e))) continue;
    const auto i = static_cast<std::size_t>(e);
    std::string value = std::string(kNames[e]) + " " + values_.texts[i];
    if (typing_ && static_cast<int>(*typing_) == e) value = std::string(kNames[e]) + "? " + typed_ + "_";
    block.controls.push_back({IdOf(e, kMinus), "-", false});
    block.controls.push_back({IdOf(e, kPlus), "+", true});
    block.controls.push_back({IdOf(e, kValue), value, true});
  }
  block.controls.push_back({kHandlesId, handlesShown ? words.handlesOn : words.handlesOff});
  return block;
}

PanelBlock ValuePanel::CompareButton(Language language) const {
  const HostWords& words = WordsOf(language);
  PanelBlock block;
  block.side = PanelSide::Left;
  block.inBand = false;
  block.controls.push_back({kCompareId, comparing_ ? words.compareOn : words.compareOff});
  return block;
}

PanelBlock ValuePanel::Said(Language language) const {
  PanelBlock block;
  block.side = PanelSide::Left;
  block.inBand = false;
  if (typing_) block.paragraphs.push_back(WordsOf(language).typingHint);
  if (!refusal_.empty()) block.paragraphs.push_back(refusal_);
  if (comparing_ && before_) {
    // The values before the change, beside those of the controls above.
    std::string line = std::string(WordsOf(language).compareBefore) + ":";
    for (int e = 0; e < kEntries; ++e) {
      const std::string& text = before_->texts[static_cast<std::size_t>(e)];
      if (!text.empty()) line += std::string(" ") + kNames[e] + " " + text;
    }
    block.paragraphs.push_back(line);
  }
  return block;
}

bool ValuePanel::Pressed(int id, std::optional<ValueAsked>& asked, bool& handles) {
  asked.reset();
  if (id == kHandlesId) {
    handles = !handles;
    return true;
  }
  if (id == kCompareId) {
    comparing_ = !comparing_;
    return true;
  }
  const std::optional<std::pair<int, int>> part = PartOf(id);
  if (!part) return false;
  const Entry entry = static_cast<Entry>(part->first);
  if (part->second == kValue) {
    typing_ = entry;
    typed_.clear();
    refusal_.clear();
    return true;
  }
  typing_.reset();
  asked = Wheel(id, part->second == kPlus ? 1 : -1);
  return true;
}

std::optional<ValueAsked> ValuePanel::Wheel(int id, int steps) const {
  const std::optional<std::pair<int, int>> part = PartOf(id);
  if (!part || steps == 0) return std::nullopt;
  const Entry entry = static_cast<Entry>(part->first);
  if (!Changeable(entry)) return std::nullopt;
  const std::optional<std::string> to =
      Stepped(entry, values_.texts[static_cast<std::size_t>(part->first)], steps,
              values_.rodLength);
  if (!to) return std::nullopt;
  return ValueAsked{entry, *to};
}

void ValuePanel::Type(std::string_view text) {
  if (!typing_) return;
  for (const char c : text) {
    // The characters a line of the entry can hold; the rest are the entry's to refuse.
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F &&
        typed_.size() < kMostTyped) {
      typed_.push_back(c);
    }
  }
}

void ValuePanel::Backspace() {
  if (typing_ && !typed_.empty()) typed_.pop_back();
}

std::optional<ValueAsked> ValuePanel::Enter() {
  if (!typing_) return std::nullopt;
  const ValueAsked asked{*typing_, typed_};
  typing_.reset();
  typed_.clear();
  return asked;
}

void ValuePanel::Refused(Entry entry, std::string_view text, WhatIfRefusal refusal,
                         Language language) {
  refusal_ = RefusalSentence(entry, text, refusal, values_.rodLength, language);
}

}  // namespace vuk
