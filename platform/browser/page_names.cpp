#include "platform/browser/page_names.h"

namespace vuk {

// Each switch names every value: a value without a name is a warning, so an error here.
const char* PageName(Stage stage) {
  switch (stage) {
    case Stage::Starting: return "starting";
    case Stage::Introduction: return "introduction";
    case Stage::Entry: return "entry";
    case Stage::Sweep: return "sweep";
    case Stage::ErrorStop: return "errorStop";
    case Stage::End: return "end";
  }
  return "";
}

const char* PageName(Entry entry) {
  switch (entry) {
    case Entry::YA: return "YA";
    case Entry::XB: return "XB";
    case Entry::STEP: return "STEP";
    case Entry::AP: return "AP";
  }
  return "";
}

const char* PageName(SweepKind sweep) {
  switch (sweep) {
    case SweepKind::FixedCentrode: return "fixedCentrode";
    case SweepKind::MovingCentrode: return "movingCentrode";
    case SweepKind::Ellipsograph: return "ellipsograph";
  }
  return "";
}

const char* PageName(ScriptFault fault) {
  switch (fault) {
    case ScriptFault::InvalidUtf8: return "invalidUtf8";
    case ScriptFault::NulCharacter: return "nulCharacter";
    case ScriptFault::NoCp437Byte: return "noCp437Byte";
    case ScriptFault::UnclosedBrace: return "unclosedBrace";
    case ScriptFault::UnknownName: return "unknownName";
    case ScriptFault::NestedAhead: return "nestedAhead";
    case ScriptFault::StrayAheadEnd: return "strayAheadEnd";
    case ScriptFault::UnclosedAhead: return "unclosedAhead";
    case ScriptFault::BadRepeat: return "badRepeat";
    case ScriptFault::TooManyKeys: return "tooManyKeys";
  }
  return "";
}

const char* PageName(MomentKind kind) {
  switch (kind) {
    case MomentKind::SingleKeyWait: return "singleKeyWait";
    case MomentKind::EntryKey: return "entryKey";
    case MomentKind::EllipsographPosition: return "ellipsographPosition";
    case MomentKind::End: return "end";
  }
  return "";
}

const char* PageName(PlayerControl control) {
  switch (control) {
    case PlayerControl::None: return "";
    case PlayerControl::Play: return "play";
    case PlayerControl::Speed: return "speed";
    case PlayerControl::Back: return "back";
    case PlayerControl::Forward: return "forward";
    case PlayerControl::GoTo: return "goTo";
    case PlayerControl::Restart: return "restart";
  }
  return "";
}

PlayerControl PlayerControlNamed(std::string_view name) {
  for (const PlayerControl control :
       {PlayerControl::Play, PlayerControl::Speed, PlayerControl::Back, PlayerControl::Forward,
        PlayerControl::GoTo, PlayerControl::Restart}) {
    if (name == PageName(control)) return control;
  }
  return PlayerControl::None;
}

}  // namespace vuk
