// The numbers of every moment of a run, in the order the run meets them, and the CSV text
// that holds them (--numbers, the page's "download data"): one row per moment, world units
// with y upwards, a point as the decimal mark, each number to the program's single
// precision. It follows a run through the same calls every other observer sees.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/common/play/moment_numbers.h"
#include "platform/common/play/moments.h"
#include "platform/common/play/recording_host.h"

namespace vuk {

// What the table keeps of a moment's numbers (moment_numbers.h): its values, in singles,
// without the geometry they come from, so that a long lesson's table stays small (a STEP 0.1
// lesson has some 28,000 moments, and the web page's memory is fixed).
struct MomentValues {
  std::optional<float> theta, L, ANG, AP, CP;  // degrees for the angles
  std::optional<WorldPoint> A, B;
  // The instantaneous centre in the guides' frame (the world's) and in the rod's, whichever
  // the picture is drawn in (motion_geometry.h gives the other).
  std::optional<WorldPoint> I, rodI;
  std::optional<WorldPoint> centre;       // base: the centre the program plots
  std::optional<WorldPoint> centreOnRod;  // rulletta: the white point it stores
  std::optional<WorldPoint> crossing;     // rulletta: the guides' crossing seen from the rod
  std::optional<WorldPoint> P;            // Ellissografo: the point of the path
  std::optional<float> speedA, speedB, speedP;
};
MomentValues ValuesOf(const MomentNumbers& numbers);

struct NumbersRow {
  Moment moment;
  MomentValues values;
};

// The values the lesson was entered with, as the program stored them.
struct EnteredValues {
  float YA = 0, XB = 0, STEP = 0;
};

class NumbersTable final : public RunObserver {
 public:
  void AtWait(KeyWait why) override;
  void EntryBegins() override { counter_.EntryBegins(); }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    counter_.SweepAt(sweep, position, positions);
  }
  void Erasing() override;
  void Pausing() override { counter_.Pausing(); }
  void KeyPolled() override { counter_.KeyTaken(); }
  // The end of the run: its last row.
  void Ended();
  // The run starts again from its beginning (the window's player went back).
  void Restart() { *this = NumbersTable(); }

  const std::vector<NumbersRow>& rows() const { return rows_; }
  const EnteredValues& entered() const { return entered_; }
  std::vector<Moment> moments() const;

 private:
  void Add(const Moment& moment);

  MomentCounter counter_;
  std::vector<NumbersRow> rows_;
  EnteredValues entered_;
  bool ended_ = false;
};

// The rows as CSV: a header line, then one line per row, each ended by CR LF.
std::string NumbersCsv(const std::vector<NumbersRow>& rows);

// `value` in the fewest digits that read back as the same single, with a point: plain
// decimals from 0.0001 to below 1e9 ("0.1", "60", "113.0172"), the exponent form beyond.
std::string ShortestSingle(float value);

}  // namespace vuk
