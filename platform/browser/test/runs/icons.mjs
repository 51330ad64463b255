// The manifest's icons: PNGs of the sizes it says, the large ones the disc of the final
// picture (at 512 pixels one page pixel to an icon pixel, the disc's square 448 pixels wide
// from page pixel (96, 16), transparent outside the disc); the maskable one opaque, drawn
// only inside the circle every mask keeps.
import { check, headlessShots, kEndShot, kSuggestedKeysFile, kWidth } from "../support.mjs";
import { readPng } from "../png.mjs";

export default async function run(browser, url) {
  const manifest = await (await fetch(new URL("manifest.webmanifest", url))).json();
  const sizes = (manifest.icons || []).map((icon) => `${icon.sizes} ${icon.purpose || "any"}`)
    .sort();
  check(JSON.stringify(sizes) ===
        JSON.stringify(["192x192 any", "512x512 any", "512x512 maskable"]) &&
        manifest.id === "./", `icons: the manifest gives ${JSON.stringify(sizes)}, id ${manifest.id}`);
  const final = headlessShots("icon", ["--keys-file", kSuggestedKeysFile], 0)(kEndShot);
  for (const icon of manifest.icons || []) {
    const response = await fetch(new URL(icon.src, url));
    const picture = readPng(Buffer.from(await response.arrayBuffer()));
    const side = Number(icon.sizes.split("x")[0]);
    check(response.ok && icon.type === "image/png" && picture.width === side &&
          picture.height === side, `icons: ${icon.src} is not a ${icon.sizes} PNG`);
    if (icon.purpose === "maskable") {
      // Opaque to the edges, everything drawn inside the circle every mask keeps (radius
      // 40 % of the side).
      let outside = 0;
      let transparent = 0;
      for (let y = 0; y < side; y++) {
        for (let x = 0; x < side; x++) {
          const i = (y * side + x) * 4;
          if (picture.rgba[i + 3] !== 255) transparent++;
          const r = Math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2);
          if (r > side * 0.4 && (picture.rgba[i] | picture.rgba[i + 1] | picture.rgba[i + 2])) {
            outside++;
          }
        }
      }
      check(transparent === 0 && outside === 0, `icons: the maskable icon has ${transparent} ` +
            `clear pixels, ${outside} drawn outside its safe circle`);
      continue;
    }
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
