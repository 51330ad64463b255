// Without JavaScript the page says it needs it; opened as a file it says how to open it;
// after a first visit it runs with the server gone.
import { join } from "node:path";
import { pathToFileURL } from "node:url";

import { serve } from "../../serve.mjs";
import { args, check, compareCanvas, headlessShots, kIntroductionWait, kWaitMs, newPage,
        waitForSingleKeyWait, waitInPage } from "../support.mjs";

export default async function run(browser, url) {
  const noScript = await newPage(browser, "no script", { width: 800, height: 600 },
                                 { javaScriptEnabled: false });
  await noScript.goto(url);
  // The message on top of the page: what lies under the middle of the window.
  const onTop = (page) => page.evaluate(() => document.elementFromPoint(innerWidth / 2,
                                                                         innerHeight / 2)?.id);
  const text = await noScript.textContent("#no-script").catch(() => "");
  check(await onTop(noScript) === "no-script" && text.includes("JavaScript"),
        `offline: without JavaScript the page says "${text}"`);
  await noScript.close();

  const file = await newPage(browser, "file", { width: 800, height: 600 },
                             { errorsExpected: true });
  await file.goto(pathToFileURL(join(args.site, "index.html")).href);
  await file.waitForSelector("#failed", { timeout: kWaitMs }).catch(() => {});
  const fileText = await file.textContent("#failed").catch(() => "");
  check(await onTop(file) === "failed" && fileText.includes("serve.sh") &&
        fileText.includes("file"), `offline: opened as a file the page says "${fileText}"`);
  await file.close();

  const server = await serve(args.site);
  const own = `http://127.0.0.1:${server.address().port}/`;
  const page = await newPage(browser, "offline", { width: 800, height: 600 },
                             { errorsExpected: true });
  await page.goto(own);
  await waitForSingleKeyWait(page, kIntroductionWait);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20));
  });
  const kept = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys()).find((n) => n.startsWith("vuk-page-")));
    return Promise.all(["icon-192.png", "icon-512.png", "icon-maskable-512.png"]
      .map(async (f) => !!(await cache.match(f))));
  });
  check(kept.every(Boolean), `offline: the icons are not kept (${kept})`);
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await page.goto(`${own}?keys=x`);
  await waitInPage(page, "the entry of YA offline", () => window.vuk.waiting === "entry");
  await compareCanvas(page, headlessShots("offline", ["--keys", "x"], 3)(2), "offline: the page with no server");
  await page.close();
}
