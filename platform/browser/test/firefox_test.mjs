// The page in a second engine: Debian's firefox-esr, driven over WebDriver BiDi by
// puppeteer-core, runs the built page served on 127.0.0.1, each run a module of firefox/
// (CTest runs each as firefox_<name>); what they share with the Chromium runs is
// support.mjs (the headless shots, the comparisons) and layout_check.mjs.
//
// node firefox_test.mjs --site DIR --vuk BINARY --modules DIR --out DIR --run NAME
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { serve } from "../serve.mjs";
import { firefoxOnPath } from "./firefox_support.mjs";
import { args, problems } from "./support.mjs";

const { default: puppeteer } = createRequire(join(args.modules, "index.js"))("puppeteer-core");
rmSync(args.out, { recursive: true, force: true });
mkdirSync(args.out, { recursive: true });
const server = await serve(args.site);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), "vuk-firefox-"));
const browser = await puppeteer.launch({
  browser: "firefox", protocol: "webDriverBiDi", executablePath: firefoxOnPath(),
  headless: true, userDataDir: profile,
  // The page's Italian as an Italian browser asks for it; no connection but the page's.
  extraPrefsFirefox: { "intl.accept_languages": "it-IT, it", "network.proxy.type": 0,
                       "browser.safebrowsing.malware.enabled": false,
                       "browser.safebrowsing.phishing.enabled": false },
});
let failed = false;
try {
  const { default: run } = await import(new URL(`firefox/${args.run}.mjs`, import.meta.url));
  await run(browser, url);
} catch (error) {
  problems.push(`${args.run}: ${error.message}`);
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
failed = problems.length > 0;
console.log(`${failed ? "FAIL" : "PASS"} firefox ${args.run}`);
for (const problem of problems) console.log(`  ${problem}`);
console.log(`${failed ? 0 : 1} passed, ${failed ? 1 : 0} failed`);
process.exit(failed ? 1 : 0);
