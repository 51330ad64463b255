// Option parsing from one table (which also gives the usage text), the checks between
// options, and reading the key script. What the options do is left to main and the hosts.
#include "platform/common/options.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace vuk {
namespace {

using Apply = std::optional<std::string> (*)(Options&, std::string_view value);

struct Option {
  const char* name;
  const char* value;  // the value's name in the usage text; nullptr for an option without one
  const char* help;
  Apply apply;
};

std::optional<std::string> NeedsText(std::string_view value, const char* what) {
  if (value.empty()) return std::string(what) + " must not be empty";
  return std::nullopt;
}

const Option kOptions[] = {
    {"--headless", nullptr, "no window and no terminal output; needs --keys or --keys-file",
     [](Options& o, std::string_view) -> std::optional<std::string> {
       o.headless = true;
       return std::nullopt;
     }},
    {"--keys", "SCRIPT", "the keys, as a key script",
     [](Options& o, std::string_view v) -> std::optional<std::string> {
       o.keys = std::string(v);
       return std::nullopt;
     }},
    {"--keys-file", "FILE", "the keys, as a key script read from FILE (- for standard input)",
     [](Options& o, std::string_view v) -> std::optional<std::string> {
       o.keysFile = std::string(v);
       return NeedsText(v, "the key file name");
     }},
    {"--shots", "DIR", "write a PNG of the page at every key wait and at the end into DIR",
     [](Options& o, std::string_view v) -> std::optional<std::string> {
       o.shotDirectory = std::string(v);
       return NeedsText(v, "the shot directory name");
     }},
    {"--state", "FILE", "write the shared state at the end into FILE as JSON",
     [](Options& o, std::string_view v) -> std::optional<std::string> {
       o.stateFile = std::string(v);
       return NeedsText(v, "the state file name");
     }},
    {"--scale", "N", "window only: show the page N times its size (1 to 16)",
     [](Options& o, std::string_view v) -> std::optional<std::string> {
       int n = 0;
       const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
       if (error != std::errc() || end != v.data() + v.size() || n < 1 || n > kMaxScale) {
         return "--scale needs a whole number from 1 to " + std::to_string(kMaxScale) +
                ", not \"" + std::string(v) + "\"";
       }
       o.scale = n;
       return std::nullopt;
     }},
    {"--fullscreen", nullptr, "window only: full screen, the page letterboxed",
     [](Options& o, std::string_view) -> std::optional<std::string> {
       o.fullscreen = true;
       return std::nullopt;
     }},
    {"--hold", nullptr, "window only: keep the last picture until a key or the window closes",
     [](Options& o, std::string_view) -> std::optional<std::string> {
       o.hold = true;
       return std::nullopt;
     }},
    {"--help", nullptr, "show this text",
     [](Options& o, std::string_view) -> std::optional<std::string> {
       o.help = true;
       return std::nullopt;
     }},
    {"--version", nullptr, "show the version",
     [](Options& o, std::string_view) -> std::optional<std::string> {
       o.version = true;
       return std::nullopt;
     }},
};
constexpr std::size_t kOptionCount = sizeof kOptions / sizeof kOptions[0];

const Option* Find(std::string_view name) {
  for (const Option& option : kOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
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
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  const int readErrno = errno;
  if (!standardInput) std::fclose(file);
  if (failed) {
    return UsageError{"cannot read the key file " + name + ": " + std::strerror(readErrno)};
  }
  return text;
}

}  // namespace

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string_view>& args) {
  Options options;
  bool given[kOptionCount] = {};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const Option* option = Find(arg);
    if (option == nullptr) {
      if (arg.substr(0, 1) == "-") return UsageError{"unknown option " + std::string(arg)};
      return UsageError{"unexpected argument \"" + std::string(arg) + "\""};
    }
    bool& seen = given[option - kOptions];
    if (seen) return UsageError{std::string(option->name) + " is given twice"};
    seen = true;
    std::string_view value;
    if (option->value != nullptr) {
      if (i + 1 == args.size()) {
        return UsageError{std::string(option->name) + " needs a value (" + option->value + ")"};
      }
      value = args[++i];
    }
    if (auto problem = option->apply(options, value)) return UsageError{*problem};
  }
  if (options.keys && options.keysFile) {
    return UsageError{"--keys and --keys-file cannot both be given"};
  }
  if (options.headless && !options.keys && !options.keysFile) {
    return UsageError{"--headless needs --keys or --keys-file"};
  }
  return options;
}

std::variant<std::vector<ScriptedKey>, UsageError> LoadKeys(const Options& options) {
  std::string script;
  std::string source = "--keys";
  if (options.keys) {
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
    std::string left = std::string("  ") + option.name;
    if (option.value != nullptr) left += std::string(" ") + option.value;
    left.resize(left.size() < 22 ? 22 : left.size() + 1, ' ');
    text += left + option.help + "\n";
  }
  text +=
      "\nExit status: 0 normal end, 1 error stop, 2 usage error, 3 the key script ran\n"
      "out (headless), 4 a shot or the state file could not be written, or a fault.\n";
  return text;
}

}  // namespace vuk
