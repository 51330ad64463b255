// The manifest's icons: PNGs of the sizes it says, the large ones the disc of the final
// picture (at 512 pixels one page pixel to an icon pixel, the disc's square 448 pixels wide
// from page pixel (96, 16), transparent outside the disc).
import { check, headlessShots, kEndShot, kSuggestedKeysFile, kWidth } from "../support.mjs";
import { readPng } from "../png.mjs";

export default async function run(browser, url) {
  const manifest = await (await fetch(new URL("manifest.webmanifest", url))).json();
  const sizes = (manifest.icons || []).map((icon) => icon.sizes).sort();
  check(JSON.stringify(sizes) === JSON.stringify(["192x192", "512x512"]),
        `icons: the manifest gives ${JSON.stringify(sizes)}`);
  const final = headlessShots("icon", ["--keys-file", kSuggestedKeysFile], 0)(kEndShot);
  for (const icon of manifest.icons || []) {
    const response = await fetch(new URL(icon.src, url));
    const picture = readPng(Buffer.from(await response.arrayBuffer()));
    const side = Number(icon.sizes.split("x")[0]);
    check(response.ok && icon.type === "image/png" && picture.width === side &&
          picture.height === side, `icons: ${icon.src} is not a ${icon.sizes} PNG`);
    if (side !== 512 || picture.width !== 512) continue;
    let wrong = 0;
    let opaque = 0;
    for (let y = 32; y < 480; y++) {
      for (let x = 32; x < 480; x++) {
        const i = (y * 512 + x) * 4;
        if (picture.rgba[i + 3] === 0) continue;
        opaque++;
        const j = ((y - 32 + 16) * kWidth + x - 32 + 96) * 4;
        if ([0, 1, 2].some((c) => picture.rgba[i + c] !== final.rgba[j + c])) wrong++;
      }
    }
    check(wrong === 0 && opaque > 140000,
          `icons: ${icon.src} is not the final picture's disc (${wrong} of ${opaque} differ)`);
  }
}
