// The rectangle of a GIF frame: exactly where the page differs from the frame before, looked
// for only where the page's changes say it may differ.
#include "platform/common/pictures/gif_frames.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "display/page.h"

namespace vuk {
namespace {

struct Box {
  int x, y, w, h;
  bool operator==(const Box&) const = default;
};

std::optional<Box> AsBox(const std::optional<GifRect>& r) {
  if (!r) return std::nullopt;
  return Box{r->x, r->y, r->w, r->h};
}

TEST(GifRect, TheSmallestRectangleOfWhatDiffersWhereChangesWereNoted) {
  const struct {
    const char* what;
    bool watched;
    Box noted;                  // NoteBox'ed when watched (w = 0: nothing noted)
    std::optional<Box> found;   // with pixels (5, 7), (600, 7), (70, 300) changed
  } cases[] = {
      {"not watched: the whole page is compared", false, {0, 0, 0, 0}, Box{5, 7, 596, 294}},
      {"every change noted, and much more", true, {0, 0, 640, 480}, Box{5, 7, 596, 294}},
      {"nothing noted: no comparison at all", true, {0, 0, 0, 0}, std::nullopt},
      {"only row 7 noted", true, {0, 7, 640, 1}, Box{5, 7, 596, 1}},
      {"a span ending on a change", true, {5, 7, 1, 294}, Box{5, 7, 1, 1}},
      {"spans between and above the changes", true, {6, 0, 594, 300}, std::nullopt},
      {"the last eight columns of the page", true, {632, 0, 8, 480}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = std::make_unique<Page>();
    const auto now = std::make_unique<Page>();
    before->at(600, 7) = 3;  // colours differing at the three pixels
    now->at(5, 7) = 1;
    now->at(70, 300) = 15;
    auto changes = std::make_unique<PageChanges>();
    if (c.watched) {
      changes->Watch();
      if (c.noted.w > 0) {
        changes->NoteBox(c.noted.x, c.noted.y, c.noted.x + c.noted.w - 1,
                         c.noted.y + c.noted.h - 1);
      }
    }
    EXPECT_EQ(AsBox(ChangedRect(*before, *now, changes.get())), c.found);
  }
}

TEST(GifRect, TheEndsOfLongSpansAreFoundByteForByte) {
  // The spans are compared a word at a time: a change at every column of a noted span, one
  // at a time, with spans starting and ending off the words' edges.
  for (const int left : {0, 3, 8, 13}) {
    for (const int right : {17, 24, 31, 639}) {
      for (int x = left; x <= right; ++x) {
        const auto before = std::make_unique<Page>();
        const auto now = std::make_unique<Page>();
        now->at(x, 9) = 2;
        now->at(x, 10) = 2;  // in a row not noted: never found
        auto changes = std::make_unique<PageChanges>();
        changes->Watch();
        changes->NoteBox(left, 9, right, 9);
        ASSERT_EQ(AsBox(ChangedRect(*before, *now, changes.get())), (Box{x, 9, 1, 1}))
            << "span " << left << " to " << right << ", change at " << x;
      }
    }
  }
}

}  // namespace
}  // namespace vuk
