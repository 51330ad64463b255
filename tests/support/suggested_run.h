// The suggested run for the tests: the key script examples/suggested.keys, cut into what it
// types where, and the counts that examples/suggested.md states (tests/CMakeLists.txt).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/run_vuk.h"

namespace vuk::suggested {

inline constexpr int kFixedPositions = VUK_SUGGESTED_FIXED_POSITIONS;
inline constexpr int kMovingPositions = VUK_SUGGESTED_MOVING_POSITIONS;
inline constexpr int kPresses = VUK_SUGGESTED_PRESSES;
inline constexpr int kShots = VUK_SUGGESTED_SHOTS;
inline constexpr int kLastFixedShot = VUK_SUGGESTED_LAST_FIXED_SHOT;
inline constexpr int kLastMovingShot = VUK_SUGGESTED_LAST_MOVING_SHOT;
inline constexpr int kFinalShot = VUK_SUGGESTED_FINAL_SHOT;
inline constexpr int kEntryKeys = VUK_SUGGESTED_ENTRY_KEYS;
inline constexpr int kEllipsographPositions = VUK_SUGGESTED_ELLIPSOGRAPH_POSITIONS;
inline constexpr int kGifFrames = VUK_SUGGESTED_GIF_FRAMES;

inline constexpr const char* kKeysFile = VUK_SOURCE_DIR "/examples/suggested.keys";

// The keys of the file, one character each (a line break is Enter), as they are typed.
struct Keys {
  std::string introduction;  // the introduction's key
  std::string ya, xb, step;  // the three entries, each with its Enter
  std::string sweeps;        // a key for each position of the two waiting sweeps
  std::string ap;            // the entry of AP, with its Enter

  std::string all() const { return introduction + ya + xb + step + sweeps + ap; }
};

inline Keys ReadKeys() {
  const std::string text = ReadFile(kKeysFile);
  if (text.find_first_of("{\r") != std::string::npos) {
    ADD_FAILURE() << kKeysFile << " is to hold characters and line breaks only";
  }
  Keys keys;
  std::size_t at = 0;
  const auto take = [&](std::size_t n) {
    std::string part = text.substr(std::min(at, text.size()), n);
    at += n;
    return part;
  };
  const auto line = [&] { return take(text.find('\n', at) + 1 - at); };
  keys.introduction = take(1);
  keys.ya = line();
  keys.xb = line();
  keys.step = line();
  keys.sweeps = take(kPresses);
  keys.ap = take(std::string::npos);
  return keys;
}

}  // namespace vuk::suggested
