// The browser test of the web page: Debian's chromium, driven by playwright-core, runs the
// built page served on 127.0.0.1, and the canvas is compared with the headless shots of the
// same keys, whether typed, tapped or given by the page's address. Each run is a module of
// runs/ (CTest runs each as browser_<name>); what they share is support.mjs. The building
// and the installing are platform/browser/test/run.sh's.
//
// node browser_test.mjs --site DIR --vuk BINARY --modules DIR --out DIR [--run NAME]
// (without --run, every run one after another)
import { mkdirSync, readdirSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";

import { serve } from "../serve.mjs";
import { args, chromiumOnPath, kChromiumFlags, problems } from "./support.mjs";

const kRunsFolder = new URL("runs/", import.meta.url);
const names = args.run ? [args.run]
                       : readdirSync(kRunsFolder).filter((f) => f.endsWith(".mjs"))
                           .map((f) => f.slice(0, -4)).sort();
const { chromium } = createRequire(join(args.modules, "index.js"))("playwright-core");
rmSync(args.out, { recursive: true, force: true });
mkdirSync(args.out, { recursive: true });

const server = await serve(args.site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumOnPath(), headless: true,
                                        args: kChromiumFlags });
let passed = 0;
let failed = 0;
let crashed = null;
try {
  for (const name of names) {
    const started = Date.now();
    const before = problems.length;
    try {
      const { default: run } = await import(new URL(`${name}.mjs`, kRunsFolder));
      await run(browser, url);
    } catch (error) {
      problems.push(`${name}: ${error.message}`);
    }
    const ok = problems.length === before;
    if (ok) passed++;
    else failed++;
    console.log(`${ok ? "PASS" : "FAIL"} ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  }
} catch (error) {
  crashed = error;
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}
for (const problem of problems) console.log(`  ${problem}`);
if (crashed) console.log(`  ${crashed.stack}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && !crashed ? 0 : 1);
