// Dragging the drawn rod's end along its path during a sweep, in process: every position's
// drawn end, as the program stores it, leads back to that position (so the sweep parameter is
// stepped as the program steps it), and a table of drags on the suggested lesson: along a
// stretch of the path, off it, where B's path runs over itself (the part of the lesson the
// drag is in wins), past the known moments, and from a moment that is no sweep's.
#include "platform/common/play/sweep_drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/play/moment_lookup.h"
#include "support/lesson_table.h"
// After the lesson's headers: their entry names are the program's variables' names.
#include "demo/state.h"

namespace vuk {
namespace {

std::size_t Named(const std::vector<Moment>& moments, const std::string& name) {
  return std::get<std::size_t>(FindMoment(std::get<MomentName>(ParseMomentName(name)), moments));
}

// A lesson run in process with, at each sweep position, the end the program drew: B from
// its stored BX, in the moving-centrode sweep the guides' crossing from XC and YC.
struct DrawnRun {
  std::vector<Moment> moments;
  std::vector<std::optional<Vec2>> ends;  // by moment
  SweepRod rod;
};

DrawnRun RunDrawn(const std::string& values) {
  LessonHost host(values);
  NumbersTable table;
  DrawnRun run;
  const auto keep = [&] {
    const Moment& m = table.rows().back().moment;
    std::optional<Vec2> end;
    if (IsSweepPosition(m)) {
      end = m.point.sweep == SweepKind::MovingCentrode
                ? Vec2{XC.value() - 320.0L, 240.0L - YC.value()}
                : Vec2{BX.value(), 0};
    }
    run.ends.resize(table.rows().size() - 1);
    run.ends.push_back(end);
  };
  host.atWait = [&](KeyWait) { keep(); };
  // The ellipsograph's positions are moments at their rod's erasure, with no wait.
  struct Erasures final : RunObserver {
    std::function<void()> seen;
    void Erasing() override { seen(); }
  } erasures;
  std::size_t rowsSeen = 0;
  erasures.seen = [&] {
    if (table.rows().size() > rowsSeen && table.rows().back().moment.kind ==
                                              MomentKind::EllipsographPosition) {
      keep();
    }
    rowsSeen = table.rows().size();
  };
  // The table sees each call first, then the erasures, then the host.
  RecordingHost erased(host, erasures);
  RecordingHost recorded(erased, table);
  RunProgramOn(recorded);
  table.Ended();
  run.moments = table.moments();
  run.ends.resize(run.moments.size());
  run.rod = StoredSweepRod();
  return run;
}

TEST(SweepDrag, EveryPositionsDrawnEndLeadsBackToIt) {
  for (const char* lesson : {"200,60,5,100", "120,100,8,30", "150,0,3,75", "100,30,400,50"}) {
    SCOPED_TRACE(lesson);
    const DrawnRun run = RunDrawn(lesson);
    int positions = 0;
    for (std::size_t i = 0; i < run.moments.size(); ++i) {
      if (!IsSweepPosition(run.moments[i])) {
        EXPECT_EQ(NearestSweepMoment(run.moments, i, run.rod, {0, 0}), std::nullopt);
        continue;
      }
      ASSERT_TRUE(run.ends[i].has_value()) << MomentNameOf(run.moments, i);
      ++positions;
      SCOPED_TRACE(MomentNameOf(run.moments, i));
      const SweepKind sweep = run.moments[i].point.sweep;
      const int k = run.moments[i].point.position;
      const Vec2 drawn = DrawnEnd(run.rod, sweep, SweepParameters(run.rod, k).back());
      EXPECT_NEAR(static_cast<double>(drawn.x), static_cast<double>(run.ends[i]->x), 1e-3);
      EXPECT_NEAR(static_cast<double>(drawn.y), static_cast<double>(run.ends[i]->y), 1e-3);
      EXPECT_EQ(NearestSweepMoment(run.moments, i, run.rod, *run.ends[i]), i);
    }
    EXPECT_GT(positions, 0);
  }
}

TEST(SweepDrag, GoesToTheNearestPositionOfTheSweepTheDragIsIn) {
  const DrawnRun run = RunDrawn("200,60,5,100");
  const auto end = [&run](const char* name) { return *run.ends[Named(run.moments, name)]; };
  const auto plus = [](Vec2 p, long double dx, long double dy) { return Vec2{p.x + dx, p.y + dy}; };
  // The suggested rod: ANG 16.7 degrees, a step of 2.86; B's abscissa L sin(ANG + T) goes up
  // to L at base 20, back down through base 31 to 32 (179.4 as at base 10), to -L and up.
  const struct {
    const char* what;
    const char* from;  // the moment the drag is at
    Vec2 point;        // where the hand is, in world units
    const char* to;    // nothing: the drag goes nowhere
    std::size_t known = 0;  // only this many moments known (0: all)
  } cases[] = {
      {"along the guide", "base-40", end("base-45"), "base-45"},
      {"a little past a position", "base-40", plus(end("base-45"), 0.4L, 0), "base-45"},
      {"off the guide, above it", "base-40", plus(end("base-45"), 0, 60), "base-45"},
      {"the rising part of B's path", "base-5", end("base-10"), "base-10"},
      {"the same point from the falling part", "base-28", end("base-10"), "base-32"},
      {"beyond L: the turning point", "base-2", {400, 0}, "base-20"},
      {"beyond -L on the way back", "base-60", {-400, 0}, "base-83"},
      {"the guides' crossing in the rulletta", "rulletta-5", end("rulletta-20"), "rulletta-20"},
      {"near the crossing's path", "rulletta-50", plus(end("rulletta-40"), 3, -2), "rulletta-40"},
      {"the ellipsograph's rod", "ellissografo-52", end("ellissografo-60"), "ellissografo-60"},
      {"the introduction is no sweep", "1", {0, 0}, nullptr},
      {"nor is the end", "end", {0, 0}, nullptr},
      {"the known moments only", "base-12", {400, 0}, "base-17", 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Moment> moments = run.moments;
    if (c.known > 0) moments.resize(Named(moments, "base-1") + c.known);
    const std::optional<std::size_t> to =
        NearestSweepMoment(moments, Named(run.moments, c.from), run.rod, c.point);
    if (c.to == nullptr) {
      EXPECT_EQ(to, std::nullopt);
    } else {
      ASSERT_TRUE(to.has_value());
      EXPECT_EQ(MomentNameOf(moments, *to), c.to);
    }
  }
}

}  // namespace
}  // namespace vuk
