// The picture of a difference, as the native tests draw it (tests/support/picture_diff.h):
// the expected picture dimmed to a third, the wrong pixels magenta, and a yellow frame a few
// pixels outside the box that holds them, so that a single wrong pixel is found at a glance.
const kMargin = 3;

// `expected` and `actual`: RGBA bytes of `width` x `height` pictures. Gives the number of
// wrong pixels (any colour channel differs) and the difference's RGBA bytes.
export function diffPicture(expected, actual, width, height) {
  const rgba = Buffer.alloc(width * height * 4);
  let wrong = 0;
  let left = width, top = height, right = -1, bottom = -1;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      const bad = [0, 1, 2].some((c) => expected[i + c] !== actual[i + c]);
      const shown = bad ? [255, 0, 255] : [0, 1, 2].map((c) => Math.floor(expected[i + c] / 3));
      rgba.set(shown, i);
      rgba[i + 3] = 255;
      if (!bad) continue;
      wrong++;
      left = Math.min(left, x), right = Math.max(right, x);
      top = Math.min(top, y), bottom = Math.max(bottom, y);
    }
  }
  if (wrong > 0) {
    const mark = (x, y) => {
      if (x >= 0 && x < width && y >= 0 && y < height) rgba.set([255, 255, 0], (y * width + x) * 4);
    };
    const [l, r, t, b] = [left - kMargin, right + kMargin, top - kMargin, bottom + kMargin];
    for (let x = l; x <= r; x++) mark(x, t), mark(x, b);
    for (let y = t; y <= b; y++) mark(l, y), mark(r, y);
  }
  return { wrong, rgba };
}
