#include "platform/common/keys/lesson.h"

#include <algorithm>

#include "platform/common/keys/cp437.h"
#include "display/named_keys.h"

namespace vuk {
namespace {

// The most of a value a line quotes, as of the command line's values (say.h).
constexpr std::size_t kShownCharacters = 40;
constexpr const char* kEntryNames[] = {"YA", "XB", "STEP", "AP"};  // by Entry
constexpr std::size_t kEntries = 4;
constexpr Key kEnter = Named("Enter");

// The keys that type `text`, or the problem with its first character that is no such key.
std::variant<std::vector<Key>, std::string> KeysOfValue(std::string_view text) {
  std::vector<Key> keys;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Char> ch = DecodeUtf8(text, at);
    if (!ch) return std::string("a value is not valid UTF-8");
    const std::optional<std::uint8_t> byte = Cp437FromCodePoint(ch->code);
    if (!byte || *byte < 0x20) {
      return "the character \"" + std::string(text.substr(at, ch->length)) +
             "\" cannot be typed into an entry";
    }
    keys.push_back(Key{*byte, 0});
    at += ch->length;
  }
  return keys;
}

}  // namespace

std::variant<LessonValues, std::string> ParseLesson(std::string_view text) {
  LessonValues lesson;
  std::size_t field = 0;
  for (std::size_t from = 0;; ++field) {
    const std::size_t comma = text.find(',', from);
    const std::string_view value = text.substr(from, comma == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : comma - from);
    if (field < kEntries) {
      if (auto problem = KeysOfValue(value); std::holds_alternative<std::string>(problem)) {
        return std::get<std::string>(problem);
      }
      if (!value.empty()) lesson.values[field] = std::string(value);
    }
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  if (field + 1 != kEntries) {
    return "a lesson is four values YA,XB,STEP,AP, any of them empty (as 200,60,,), not " +
           std::to_string(field + 1);
  }
  return lesson;
}

std::string WriteLesson(const LessonValues& lesson) {
  std::string text;
  for (std::size_t i = 0; i < kEntries; ++i) {
    if (i > 0) text.push_back(',');
    if (lesson.values[i]) text += *lesson.values[i];
  }
  return text;
}

void LessonTyping::EntryBegins() {
  entry_ = std::min(entry_ + 1, static_cast<int>(Entry::AP));
  pending_.clear();
  const std::optional<std::string>& value = lesson_.values[entry_];
  if (!value || typed_[entry_]) return;
  typed_[entry_] = true;
  const auto keys = KeysOfValue(*value);  // checked when the lesson was read
  for (const Key key : std::get<std::vector<Key>>(keys)) pending_.push_back(key);
  pending_.push_back(kEnter);
}

std::optional<Key> LessonTyping::KeyFor(KeyWait why) {
  if (why == KeyWait::SingleKey) {
    if (answersSingleKeys_) return kEnter;
    return std::nullopt;
  }
  if (pending_.empty()) return std::nullopt;
  const Key key = pending_.front();
  pending_.pop_front();
  return key;
}

bool LessonTyping::Refused() const {
  return entry_ >= 0 && typed_[entry_] && pending_.empty();
}

std::string LessonTyping::Stuck() const {
  if (entry_ < 0) return "the lesson has no entry to type";
  const std::string name = kEntryNames[entry_];
  if (Refused()) {
    return "the lesson's " + name + " \"" +
           FirstCharacters(*lesson_.values[entry_], kShownCharacters) +
           "\" was refused: the program asks for " + name + " again";
  }
  return "the lesson leaves " + name + " to be typed by the user";
}

std::optional<LessonValues> LessonOfKeys(const std::vector<TakenKey>& keys) {
  // The values typed: the characters of each entry up to its first Enter.
  LessonValues candidate;
  std::array<bool, kEntries> ended{};
  for (const TakenKey& taken : keys) {
    if (taken.why != KeyWait::Entry || taken.entriesBegun < 1) continue;
    const std::size_t entry = std::min<std::size_t>(taken.entriesBegun, kEntries) - 1;
    if (ended[entry]) continue;
    if (taken.key == kEnter) {
      ended[entry] = true;
    } else if (taken.key.scan == 0 && taken.key.code >= 0x20 && taken.key.code != ',') {
      std::string& value = candidate.values[entry] ? *candidate.values[entry]
                                                   : candidate.values[entry].emplace();
      AppendUtf8(CodePointOfCp437(taken.key.code), value);
    } else {
      return std::nullopt;
    }
  }
  // The lesson of those values must take the same keys at the same waits.
  LessonTyping typing(candidate, true);
  int begun = 0;
  for (const TakenKey& taken : keys) {
    for (; begun < taken.entriesBegun; ++begun) typing.EntryBegins();
    if (taken.ahead || typing.KeyFor(taken.why) != taken.key) return std::nullopt;
  }
  return candidate;
}

}  // namespace vuk
