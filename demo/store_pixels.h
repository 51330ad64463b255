// The pixels of a point store, kept from one redraw to the next: a store of thousands of
// entries lands on a few hundred pixels, and a redraw only needs to set those again.
#pragma once

#include <cstdint>
#include <vector>

#include "display/arithmetic.h"

namespace vuk {

// The distinct pixels on the page of the entries 1, 2, ... of a pair of stores, each with the
// first entry that lands on it, in the order of the entries. Plotting entries 1 to n sets
// those pixels with an entry up to n, each once: every point of one redraw has the same
// colour, so it matters neither how many of them share a pixel nor in which order they come.
class StorePixels {
 public:
  // The entries from `from` on may have changed: what was worked out from them is dropped.
  void Forget(int from);

  // PlotPoint at (xs[k], ys[k]) for k from 1 to n, up to the first point whose coordinate
  // would stop PlotPoint: gives how many were plotted (n, or the entry before that point).
  // Only the entries not met before are converted.
  int Plot(const Single* xs, const Single* ys, int n, int colour);

 private:
  // Whether the pixel is one of offsets_: looked up among them while the store is short (a
  // short run never needs the bitmap), in the bitmap from kFewEntries entries on.
  bool Known(int offset) const;
  void Add(int offset, int entry);
  void MarkAll();
  static constexpr int kFewEntries = 512;

  std::vector<int> offsets_;  // the distinct pixels as page offsets,
  std::vector<int> entries_;  // and the first entry that lands on each, ascending
  std::vector<std::uint64_t> marked_;  // none, or a bit per pixel of the page: one of offsets_
  int converted_ = 0;    // entries 1 to converted_ are in offsets_ (those on the page)
  bool stops_ = false;   // entry converted_ + 1 stops PlotPoint ("Overflow")
};

// The record of the pair (xs, ys), made on first use.
StorePixels& StorePixelsOf(const void* xs, const void* ys);

// What a redraw of a pair of stores calls: StorePixels::Plot, or a function a test or a
// benchmark puts in its place to watch every redraw (it calls Plot in turn, or not).
using StorePlot = int (*)(StorePixels& pixels, const Single* xs, const Single* ys, int n,
                          int colour);
void WatchStorePlots(StorePlot watcher);  // nullptr: Plot itself
int PlotWatched(StorePixels& pixels, const Single* xs, const Single* ys, int n, int colour);

// Plot for a pair of the program's stores: first drops what the entries written since the
// last redraw of this pair (or ever, if the arrays were redrawn in another pair since) make
// out of date.
template <int Size>
int PlotStore(SingleArray<Size>& xs, SingleArray<Size>& ys, int n, int colour) {
  StorePixels& pixels = StorePixelsOf(&xs, &ys);
  const int fromX = xs.TakeLowestTouched(&pixels), fromY = ys.TakeLowestTouched(&pixels);
  pixels.Forget(fromX < fromY ? fromX : fromY);
  return PlotWatched(pixels, &xs.at(0), &ys.at(0), n, colour);
}

}  // namespace vuk
