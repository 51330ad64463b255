// getopt_long reads the options from one table, one row per option (what it sets, the kind
// of its value and its limits), which also gives the usage text.
#include "platform/common/command_line/options.h"
#include "platform/common/command_line/say.h"

#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/common/command_line/moment_names.h"

namespace vuk {
namespace {

// What an option sets: a flag, a text, a number within limits, a language by its code, or a
// lesson by its values.
using Target = std::variant<bool Options::*, std::string Options::*,
                            std::optional<std::string> Options::*, int Options::*,
                            std::optional<double> Options::*, Language Options::*,
                            std::optional<LessonValues> Options::*>;

struct Option {
  const char* name;
  const char* value;  // the value's name in the usage text; nullptr for an option without one
  const char* help;
  Target target;
  // A text: what it names, when it must not be empty ("the key file name"). A number: what
  // it must be ("a whole number"), from `low` to `high`.
  const char* kind = nullptr;
  double low = 0, high = 0;
  bool windowOnly = false;  // refused with --headless
  char letter = 0;          // the short form (-h), if any
};
constexpr bool kWindowOnly = true;

// The codes of the lesson's languages: "it, en".
std::string LanguageCodes() {
  std::string codes;
  for (const LessonTexts& lesson : AllLessonTexts()) {
    codes += (codes.empty() ? "" : ", ") + std::string(lesson.code);
  }
  return codes;
}

// One row per option, in the order of the usage text.
const Option kOptions[] = {
    {"--headless", nullptr,
     "no window and no terminal output; needs --keys, --keys-file or --lesson",
     &Options::headless},
    {"--keys", "SCRIPT", "the keys, as a key script", &Options::keys},
    {"--keys-file", "FILE", "the keys, as a key script read from FILE (- for standard input)",
     &Options::keysFile, "the key file name"},
    {"--lesson", "YA,XB,STEP,AP", "the values typed as the entries ask (see below)",
     &Options::lesson},
    {"--at", "MOMENT",
     "end the run at MOMENT (base-40, rulletta-10, ellissografo-52, end, or a moment's "
     "number); the window opens paused there",
     &Options::at, "the moment's name"},
    {"--shots", "DIR", "write a PNG of the page at every key wait and at the end into DIR",
     &Options::shotDirectory, "the shot directory name"},
    {"--position-shots", nullptr,
     "with --shots, a shot at every ellipsograph position too, its rod drawn",
     &Options::positionShots},
    {"--state", "FILE", "write the shared state at the end into FILE as JSON",
     &Options::stateFile, "the state file name"},
    {"--gif", "FILE", "write the run into FILE as an animated GIF (see below)",
     &Options::gifFile, "the GIF file name"},
    {"--numbers", "FILE", "write the numbers of every moment of the run into FILE as CSV",
     &Options::numbersFile, "the numbers file name"},
    {"--worksheet", "FILE",
     "write a printable worksheet of the lesson into FILE (.pdf, or .svg for its pages on one "
     "sheet)",
     &Options::worksheetFile, "the worksheet file name"},
    {"--worksheet-at", "MOMENT,...",
     "the moments the worksheet shows (base-40, rulletta-10, ellissografo-52, end, or a "
     "moment's number; by default the middle of each sweep and the end)",
     &Options::worksheetAt, "the worksheet's moments"},
    {"--scale", "N", "window only: show the page N times its size (1 to 16)", &Options::scale,
     "a whole number", 1, kMaxScale, kWindowOnly},
    {"--fullscreen", nullptr, "window only: full screen, filled by the page",
     &Options::fullscreen, nullptr, 0, 0, kWindowOnly},
    {"--sharp", nullptr, "window only: the page at whole-number scales only", &Options::sharp,
     nullptr, 0, 0, kWindowOnly},
    {"--velocities", nullptr,
     "window only: draw the velocities of A, B and P from the instantaneous centre",
     &Options::velocities, nullptr, 0, 0, kWindowOnly},
    {"--rolling", nullptr, "window only: draw the centrode that rolls on the other",
     &Options::rolling, nullptr, 0, 0, kWindowOnly},
    {"--bold-traces", nullptr, "window only: draw the traces' points as discs",
     &Options::boldTraces, nullptr, 0, 0, kWindowOnly},
    {"--handles", nullptr,
     "window only: show the handles A, B and P over the page, dragged to change YA, XB, AP",
     &Options::handles, nullptr, 0, 0, kWindowOnly},
    {"--screen", "N", "window only: open on screen N (1 is the first)", &Options::screen,
     "a whole number", 1, kMaxScreen, kWindowOnly},
    {"--hold", nullptr, "window only: keep the last picture until a key or the window closes",
     &Options::hold, nullptr, 0, 0, kWindowOnly},
    {"--no-hold", nullptr, "window only: with --lesson, close the window at the end",
     &Options::noHold, nullptr, 0, 0, kWindowOnly},
    {"--presenter", nullptr,
     "window only: a presenter's remote steps the lesson back and forth (below)",
     &Options::presenter, nullptr, 0, 0, kWindowOnly},
    {"--auto", "SECONDS", "window only: press a key at each single-key wait after SECONDS",
     &Options::autoSeconds, "a number of seconds", 0, kMaxAutoSeconds, kWindowOnly},
    {"--lang", "CODE", "the language of the lesson's texts and the window's title (below)",
     &Options::language},
    {"--help", nullptr, "show this text", &Options::help, nullptr, 0, 0, false, 'h'},
    {"--version", nullptr, "show the version", &Options::version, nullptr, 0, 0, false, 'V'},
};
constexpr std::size_t kOptionCount = sizeof kOptions / sizeof kOptions[0];

// getopt_long's code for the option at index i of the table is kCodeBase + i; a short form
// comes back as its letter.
constexpr int kCodeBase = 256;

const Option* ByCode(int code) {
  if (code >= kCodeBase && code < kCodeBase + static_cast<int>(kOptionCount)) {
    return &kOptions[code - kCodeBase];
  }
  for (const Option& option : kOptions) {
    if (option.letter != 0 && code == option.letter) return &option;
  }
  return nullptr;
}

// Why getopt_long refused `arg`: it gave `result` ('?', or ':' for a missing value) and
// `code` in optopt (the option's code, a short option's letter, or 0 for an unknown or
// ambiguous long option).
std::string Refusal(int result, int code, std::string_view arg) {
  if (const Option* option = ByCode(code)) {
    if (result == ':') return std::string(option->name) + " needs a value (" + option->value + ")";
    return std::string(option->name) + " takes no value";
  }
  if (code != 0) return "unknown option -" + std::string(1, static_cast<char>(code));
  const std::string given(arg.substr(0, arg.find('=')));
  std::vector<std::string> matches;
  for (const Option& option : kOptions) {
    if (std::string_view(option.name).starts_with(given)) matches.emplace_back(option.name);
  }
  if (matches.size() < 2) return "unknown option " + Shortened(given);
  std::string problem = "ambiguous option " + given + ": ";
  for (std::size_t i = 0; i < matches.size(); ++i) {
    problem += (i == 0 ? "" : i + 1 < matches.size() ? ", " : " or ") + matches[i];
  }
  return problem;
}

// The value of a number option, if `text` is one: a whole number for an int, else a plain
// decimal number. strtod, not from_chars: the browser's C++ library has no from_chars for
// doubles. The program never sets a locale, so the point is '.'; a leading digit or point
// and decimal characters only keep out blanks, signs, hexadecimal, "inf" and "nan".
template <class Number>
std::optional<Number> NumberOf(std::string_view text) {
  if constexpr (std::is_same_v<Number, int>) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
  } else {
    const std::string copy(text);
    char* end = nullptr;
    const double n = std::strtod(copy.c_str(), &end);
    const bool plain = !copy.empty() &&
                       (std::isdigit(static_cast<unsigned char>(copy[0])) || copy[0] == '.') &&
                       copy.find_first_not_of("0123456789.eE+-") == std::string::npos;
    if (!plain || end != copy.c_str() + copy.size()) return std::nullopt;
    return n;
  }
}

std::string Limit(double n) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", n);
  return text;
}

// Sets what `option` sets from `value` (empty for an option without one); gives the problem
// with the value, if any.
std::optional<std::string> Apply(const Option& option, Options& options, std::string_view value) {
  const auto text = [&](auto member) -> std::optional<std::string> {
    options.*member = std::string(value);
    if (option.kind != nullptr && value.empty()) {
      return std::string(option.kind) + " must not be empty";
    }
    return std::nullopt;
  };
  const auto number = [&](auto member) -> std::optional<std::string> {
    using Member = std::remove_cvref_t<decltype(options.*member)>;
    using Value = std::conditional_t<std::is_same_v<Member, int>, int, double>;
    const std::optional<Value> n = NumberOf<Value>(value);
    if (!n || !(*n >= option.low) || *n > option.high) {
      return std::string(option.name) + " needs " + option.kind + " from " + Limit(option.low) +
             " to " + Limit(option.high) + ", not \"" + Shortened(value) + "\"";
    }
    options.*member = *n;
    return std::nullopt;
  };
  return std::visit(
      [&](auto member) -> std::optional<std::string> {
        using Member = std::remove_cvref_t<decltype(options.*member)>;
        if constexpr (std::is_same_v<Member, bool>) {
          options.*member = true;
          return std::nullopt;
        } else if constexpr (std::is_same_v<Member, Language>) {
          const std::optional<Language> language = LanguageOfCode(value);
          if (!language) {
            return std::string(option.name) + " needs one of " + LanguageCodes() + ", not \"" +
                   Shortened(value) + "\"";
          }
          options.*member = *language;
          return std::nullopt;
        } else if constexpr (std::is_same_v<Member, std::optional<LessonValues>>) {
          auto lesson = ParseLesson(value);
          if (auto* problem = std::get_if<std::string>(&lesson)) {
            return std::string(option.name) + ": " + *problem;
          }
          options.*member = std::get<LessonValues>(std::move(lesson));
          return std::nullopt;
        } else if constexpr (std::is_same_v<Member, std::string> ||
                             std::is_same_v<Member, std::optional<std::string>>) {
          return text(member);
        } else {
          return number(member);
        }
      },
      option.target);
}

// Reads a whole file, or standard input for "-".
std::variant<std::string, UsageError> ReadKeyFile(const std::string& name) {
  const bool standardInput = name == "-";
  std::FILE* file = standardInput ? stdin : std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    return UsageError{"cannot read the key file " + name + ": " + std::strerror(errno)};
  }
  std::string text;
  char buffer[65536];
  bool tooLong = false;
  for (std::size_t n; !tooLong && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    tooLong = text.size() + n > kMaxKeyScriptBytes;
    if (!tooLong) text.append(buffer, n);
  }
  const bool failed = std::ferror(file) != 0;
  const int readErrno = errno;
  if (!standardInput) std::fclose(file);
  if (failed) {
    return UsageError{"cannot read the key file " + name + ": " + std::strerror(readErrno)};
  }
  if (tooLong) return UsageError{"the key file " + name + " is longer than " + kMaxKeyScriptText};
  return text;
}

// The usage text keeps within a terminal of 80 columns: an option's help goes on in the
// column where it started.
constexpr std::size_t kHelpColumn = 22;
constexpr std::size_t kUsageWidth = 80;

std::string WrappedHelp(std::string_view help, std::size_t column) {
  std::string text;
  std::size_t at = column;
  while (!help.empty()) {
    const std::size_t word = std::min(help.find(' '), help.size());
    if (at > column && at + 1 + word > kUsageWidth) {
      text += "\n" + std::string(kHelpColumn, ' ');
      at = column = kHelpColumn;
    } else if (at > column) {
      text += ' ';
      ++at;
    }
    text += help.substr(0, word);
    at += word;
    help.remove_prefix(std::min(word + 1, help.size()));
  }
  return text + "\n";
}

}  // namespace

std::optional<WorksheetFormat> WorksheetFormatOf(std::string_view file) {
  std::string ending(file.substr(file.size() < 4 ? 0 : file.size() - 4));
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending == ".pdf") return WorksheetFormat::Pdf;
  if (ending == ".svg") return WorksheetFormat::Svg;
  return std::nullopt;
}

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string_view>& args) {
  // getopt_long reads a C argument vector and keeps its place in globals: both are made
  // afresh for every call.
  std::vector<std::string> text{"vuk"};
  text.insert(text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // '-': the arguments in their order, one that is no option coming back as 1; ':' a missing
  // value coming back as ':'. The table's names all start with "--".
  std::string shortOptions = "-:";
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const Option& o = kOptions[i];
    longOptions.push_back({o.name + 2, o.value != nullptr ? required_argument : no_argument,
                           nullptr, kCodeBase + static_cast<int>(i)});
    if (o.letter != 0) shortOptions += std::string(1, o.letter) + (o.value != nullptr ? ":" : "");
  }
  longOptions.push_back({});
  opterr = 0;  // the refusals are said here, in one line
  optind = 0;  // glibc: start over, its inner state included

  Options options;
  bool given[kOptionCount] = {};
  const int argc = static_cast<int>(text.size());
  for (int code; (code = getopt_long(argc, argv.data(), shortOptions.c_str(),
                                     longOptions.data(), nullptr)) != -1;) {
    if (code == 1) return UsageError{"unexpected argument \"" + Shortened(optarg) + "\""};
    const Option* option = code == '?' || code == ':' ? nullptr : ByCode(code);
    if (option == nullptr) return UsageError{Refusal(code, optopt, argv[optind - 1])};
    bool& seen = given[option - kOptions];
    if (seen) return UsageError{std::string(option->name) + " is given twice"};
    seen = true;
    const std::string_view value = option->value != nullptr ? optarg : "";
    if (auto problem = Apply(*option, options, value)) return UsageError{*problem};
  }
  if (optind < argc) {
    return UsageError{"unexpected argument \"" + Shortened(argv[optind]) + "\""};
  }

  if (options.help || options.version) return options;  // they answer whatever else is given
  if (options.keys && options.keysFile) {
    return UsageError{"--keys and --keys-file cannot both be given"};
  }
  if (options.lesson && (options.keys || options.keysFile)) {
    return UsageError{std::string(options.keys ? "--keys" : "--keys-file") +
                      " and --lesson cannot both be given"};
  }
  if (options.hold && options.noHold) {
    return UsageError{"--hold and --no-hold cannot both be given"};
  }
  if (!options.worksheetAt.empty()) {
    if (options.worksheetFile.empty()) return UsageError{"--worksheet-at needs --worksheet"};
    auto names = ParseMomentNames(options.worksheetAt);
    if (auto* problem = std::get_if<std::string>(&names)) {
      return UsageError{"--worksheet-at: " + *problem};
    }
  }
  if (!options.worksheetFile.empty() && !WorksheetFormatOf(options.worksheetFile)) {
    return UsageError{"--worksheet " + options.worksheetFile + " must end in .pdf or .svg"};
  }
  if (options.headless) {
    for (std::size_t i = 0; i < kOptionCount; ++i) {
      if (given[i] && kOptions[i].windowOnly) {
        return UsageError{std::string(kOptions[i].name) +
                          " is for the window only, not for --headless"};
      }
    }
    if (!options.keys && !options.keysFile && !options.lesson) {
      return UsageError{"--headless needs --keys, --keys-file or --lesson"};
    }
  }
  return options;
}

std::variant<std::vector<ScriptedKey>, UsageError> LoadKeys(const Options& options) {
  std::string script;
  std::string source = "--keys";
  if (options.keys) {
    if (options.keys->size() > kMaxKeyScriptBytes) {
      return UsageError{std::string("--keys is longer than ") + kMaxKeyScriptText};
    }
    script = *options.keys;
  } else if (options.keysFile) {
    auto read = ReadKeyFile(*options.keysFile);
    if (auto* error = std::get_if<UsageError>(&read)) return *error;
    script = std::move(std::get<std::string>(read));
    source = "--keys-file " + *options.keysFile;
  } else {
    return std::vector<ScriptedKey>{};
  }
  auto parsed = ParseKeyScript(script);
  if (auto* error = std::get_if<ScriptError>(&parsed)) {
    return UsageError{source + ": " + Describe(*error)};
  }
  return std::move(std::get<std::vector<ScriptedKey>>(parsed));
}

std::string UsageText() {
  std::string text =
      "usage: vuk [options]\n"
      "The rod sliding on two guides: its centrodes and the ellipsograph.\n"
      "Without options it runs in a window with keys from the keyboard.\n\n";
  for (const Option& option : kOptions) {
    std::string left = "  ";
    if (option.letter != 0) left += std::string("-") + option.letter + ", ";
    left += option.name;
    if (option.value != nullptr) left += std::string(" ") + option.value;
    left.resize(left.size() < kHelpColumn ? kHelpColumn : left.size() + 1, ' ');
    text += left + WrappedHelp(option.help, left.size());
  }
  text +=
      "\nThe window closes when the program ends; --hold keeps the last picture until a\n"
      "key (the desktop entry starts vuk --hold), and so does --lesson unless --no-hold\n"
      "is given. The window's title, and in full screen a panel beside the page, say\n"
      "where the lesson is and what it waits for. F11, the desktop's key for full\n"
      "screen, or a double click on the page toggles full screen: F11 is therefore no\n"
      "key of the lesson (every other key is).\n"
      "--presenter gives the keys of a presenter's remote to the player at single-key\n"
      "waits, in the ellipsograph and at the end: PgUp, Left or Shift+F5 back, PgDn,\n"
      "Right or Space forward (at the held end they close the window, as any key\n"
      "does), F5 from the start, b or . a black screen until the next key; in an\n"
      "entry every key types as always. --auto runs the lesson by itself:\n"
      "the entries are still typed, or come from --lesson; a key script's keys are\n"
      "pressed in order at the waits, --auto pressing a key only where the script has\n"
      "run out; a key pressed meanwhile goes on at once.\n"
      "\n--lesson 150,90,10,50 types each value with Enter as its entry asks for it; a\n"
      "value left empty (--lesson 200,60,,) is the user's to type. Single-key waits\n"
      "are the user's or --auto's; headless, the lesson answers them too. A value the\n"
      "program refuses is not typed again: headless, the run ends with a line saying\n"
      "which, and status 3.\n"
      "\nThe page fills a resized window or the full screen, keeping its shape; with\n"
      "--sharp, or --scale with --fullscreen, it stays at a whole-number scale,\n"
      "letterboxed. Without --screen the window opens on the screen under the mouse.\n"
      "\nThe GIF has a frame at every key wait, at every key of an entry and at every\n"
      "ellipsograph position, then the final picture for 4 s, and loops for ever. In\n"
      "the window each frame lasts as long as it was on screen; headless, the\n"
      "introduction and the error stop 3 s, a sweep's key wait 0.25 s, an entry's key\n"
      "0.15 s, an ellipsograph position 0.02 s.\n"
      "\nA value follows its option (--scale 2) or is joined to it (--scale=2); -- ends\n"
      "the options.\n"
      "\nExit status: 0 normal end, 1 error stop, 2 usage error, 3 the key script ran\n"
      "out (headless), 4 a shot, the GIF, the state file or the shot folder could not\n"
      "be made or written, or a fault, 5 the window was taken away by the display\n"
      "server; SIGHUP, SIGINT or SIGTERM end the run as a normal end would, then vuk by\n"
      "the signal (129, 130, 143).\n";
  text += "\nThe languages of --lang (the first is the program's own and the default):\n";
  for (const LessonTexts& lesson : AllLessonTexts()) {
    text += std::string("  ") + lesson.code + "  " + lesson.choice + "\n";
  }
  return text;
}

}  // namespace vuk
