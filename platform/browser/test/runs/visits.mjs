// A first visit with a fresh profile downloads each of the page's files once (vuk.wasm once,
// though the page and the service worker's install both want it), and an online visit again
// downloads nothing: the server is asked only about what is not named after its content,
// and answers 304.
import { serve } from "../../serve.mjs";
import { args, check, kIntroductionWait, newPage, waitForSingleKeyWait } from "../support.mjs";

export default async function run(browser) {
  const server = await serve(args.site);
  const answers = [];
  server.on("request", (request, response) => {
    response.on("finish", () => answers.push({ path: request.url.split("?")[0],
                                               status: response.statusCode }));
  });
  const own = `http://127.0.0.1:${server.address().port}/`;
  const page = await newPage(browser, "visits", { width: 800, height: 600 });
  await page.goto(own);
  await waitForSingleKeyWait(page, kIntroductionWait);
  // The worker installed and in control: its fetches are over.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20));
  });
  const first = answers.splice(0);
  const downloads = first.filter((a) => a.status === 200).map((a) => a.path);
  const twice = downloads.filter((p, i) => downloads.indexOf(p) !== i);
  const wasm = downloads.filter((p) => p.endsWith(".wasm"));
  check(wasm.length === 1 && twice.length === 0,
        `visits: the first visit downloads ${wasm.length} vuk.wasm, twice: ${twice} ` +
        `(${JSON.stringify(first)})`);

  await page.goto(own);
  await waitForSingleKeyWait(page, kIntroductionWait);
  await page.waitForTimeout(500);
  const again = answers.splice(0);
  check(again.length > 0 && again.every((a) => a.status === 304) &&
        !again.some((a) => /\.[0-9a-f]{16}\./.test(a.path)),
        `visits: the visit again gets ${JSON.stringify(again)}, not 304s alone`);
  await page.close();
  server.closeAllConnections();
  server.close();
}
