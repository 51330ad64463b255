// Tests of the moments' names: each form read and written back, the refusals, and the
// moments they find in the suggested lesson.
#include "platform/common/play/moment_lookup.h"

#include <gtest/gtest.h>

#include "support/lesson_table.h"

namespace vuk {
namespace {

using Kind = MomentName::Kind;

TEST(MomentNames, EachFormIsReadAndWrittenBack) {
  const struct {
    const char* text;
    MomentName name;
    const char* written;
  } cases[] = {
      {"base-40", {Kind::Position, SweepKind::FixedCentrode, 40, 0}, "base-40"},
      {"RULLETTA-10", {Kind::Position, SweepKind::MovingCentrode, 10, 0}, "rulletta-10"},
      {"ellissografo-52", {Kind::Position, SweepKind::Ellipsograph, 52, 0}, "ellissografo-52"},
      {"fixed-1", {Kind::Position, SweepKind::FixedCentrode, 1, 0}, "base-1"},
      {"moving-63", {Kind::Position, SweepKind::MovingCentrode, 63, 0}, "rulletta-63"},
      {"Ellipsograph-7", {Kind::Position, SweepKind::Ellipsograph, 7, 0}, "ellissografo-7"},
      {"end", {}, "end"},
      {"fine", {}, "end"},
      {"117", {Kind::Number, {}, 0, 117}, "117"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseMomentName(c.text);
    ASSERT_TRUE(std::holds_alternative<MomentName>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<MomentName>(parsed), c.name);
    EXPECT_EQ(FormatMomentName(c.name), c.written);
  }
}

TEST(MomentNames, WhatNamesNoMomentIsRefusedWithOneSentence) {
  for (const char* text : {"", "base", "base-", "base-0", "base--1", "base-4x", "base-1e3",
                           "base-9999999999", "0", "-3", "foo-3", "rulletta 10", "ends"}) {
    SCOPED_TRACE(text);
    const auto parsed = ParseMomentName(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed),
              std::string("\"").append(text).append(
                  "\" names no moment (base-N, rulletta-N, ellissografo-N, end or a moment's "
                  "number)"));
  }
  const auto list = ParseMomentNames("base-40,,end");
  ASSERT_TRUE(std::holds_alternative<std::string>(list));
  EXPECT_NE(std::get<std::string>(list).find("\"\" names no moment"), std::string::npos);
  const auto two = ParseMomentNames("base-40,end");
  ASSERT_TRUE(std::holds_alternative<std::vector<MomentName>>(two));
  EXPECT_EQ(std::get<std::vector<MomentName>>(two).size(), 2u);
}

TEST(MomentNames, FindTheirMomentsInTheSuggestedLesson) {
  const std::vector<Moment> moments = LessonTable("200,60,5,100").moments();
  ASSERT_EQ(moments.size(), 330u);
  const struct {
    const char* name;
    std::variant<std::size_t, std::string> found;
  } cases[] = {
      {"1", std::size_t{0}},
      {"330", std::size_t{329}},
      {"end", std::size_t{329}},
      {"331", std::string("331: the lesson has 330 moments")},
      {"base-1", std::size_t{10}},  // after the introduction and the entries' nine keys
      {"base-126", std::size_t{135}},
      {"base-127", std::string("base-127: the fixed centrode has 126 positions")},
      {"rulletta-63", std::size_t{198}},
      {"ellissografo-1", std::size_t{203}},
      {"ellissografo-126", std::size_t{328}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindMoment(std::get<MomentName>(ParseMomentName(c.name)), moments), c.found);
  }
  // A name written for each moment finds that moment again.
  for (std::size_t i = 0; i < moments.size(); ++i) {
    const std::string name = MomentNameOf(moments, i);
    EXPECT_EQ(FindMoment(std::get<MomentName>(ParseMomentName(name)), moments),
              (std::variant<std::size_t, std::string>(i)))
        << name;
  }
  // A lesson that never reaches a sweep says so.
  const std::vector<Moment> stopped(moments.begin(), moments.begin() + 5);
  EXPECT_EQ(FindMoment({Kind::Position, SweepKind::Ellipsograph, 1, 0}, stopped),
            (std::variant<std::size_t, std::string>(
                std::string("ellissografo-1: the lesson never reaches the ellipsograph"))));
}

}  // namespace
}  // namespace vuk
