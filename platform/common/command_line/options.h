// The command line: the options, their checks, the usage text, and loading the key script
// they name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "demo/lesson_texts.h"
#include "platform/common/keys/key_script.h"
#include "platform/common/keys/lesson.h"

namespace vuk {

struct Options {
  bool headless = false;
  std::optional<std::string> keys;      // --keys SCRIPT
  std::optional<std::string> keysFile;  // --keys-file FILE; "-" is standard input
  std::optional<LessonValues> lesson;         // --lesson YA,XB,STEP,AP
  std::optional<std::string> at;        // --at MOMENT, read by the host (play/moment_lookup.h)
  std::string shotDirectory;            // --shots DIR; empty: no shots
  bool positionShots = false;           // --position-shots: a shot at each ellipsograph position
  std::string stateFile;                // --state FILE; empty: no state file
  std::string gifFile;                  // --gif FILE; empty: no GIF
  std::string numbersFile;              // --numbers FILE; empty: no table of numbers
  std::string worksheetFile;            // --worksheet FILE (.pdf or .svg); empty: none
  std::string worksheetAt;              // --worksheet-at MOMENT,...; empty: the default
  int scale = 0;                        // --scale N; 0: not given
  bool fullscreen = false;
  bool sharp = false;                   // --sharp: whole-number scales, not the fill
  bool velocities = false;              // --velocities: the velocities drawn over the page
  bool rolling = false;                 // --rolling: the rolling centrode drawn over it
  bool boldTraces = false;              // --bold-traces: the traces' points as discs
  bool handles = false;                 // --handles: the handles A, B, P over the page
  int screen = 0;                       // --screen N, from 1; 0: not given
  bool hold = false;
  bool noHold = false;                  // --no-hold: --lesson's window closes at the end
  bool presenter = false;               // --presenter: a remote's keys step the lesson
  std::optional<double> autoSeconds;    // --auto SECONDS
  Language language = Language::Italian;  // --lang CODE: the lesson's texts
  bool help = false;
  bool version = false;

  bool operator==(const Options&) const = default;
};

constexpr int kMaxScale = 16;
constexpr int kMaxScreen = 64;
constexpr double kMaxAutoSeconds = 3600;
// A key script is refused beyond this (the suggested run is 2 KB): read no further, so that
// an endless input (/dev/zero, yes) ends at once.
constexpr std::size_t kMaxKeyScriptBytes = 4 << 20;
constexpr const char* kMaxKeyScriptText = "4 MiB";

// A bad command line, said in one line that names the problem.
struct UsageError {
  std::string problem;
};

// The arguments after the program's name, read by getopt_long's rules: a value follows its
// option or is joined to it with '=', a long option may be shortened while it stays
// unambiguous, and "--" ends the options (anything after it is refused, as the program takes
// no other arguments).
std::variant<Options, UsageError> ParseOptions(const std::vector<std::string_view>& args);

// The worksheet's format, by its file's ending (".pdf", ".svg", in any case).
enum class WorksheetFormat { Pdf, Svg };
std::optional<WorksheetFormat> WorksheetFormatOf(std::string_view file);

// The presses of the script the options name (none without --keys or --keys-file), reading
// the key file or standard input.
std::variant<std::vector<ScriptedKey>, UsageError> LoadKeys(const Options& options);

// The text of --help.
std::string UsageText();

}  // namespace vuk
