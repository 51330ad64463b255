// The page's server (serve.mjs) answers 400 to an address that is not one, and goes on
// serving; a long address (a link with a long key script) is served.
import { check } from "../support.mjs";

export default async function run(browser, url) {
  const bad = await fetch(new URL("/%E0%A4%A", url));
  check(bad.status === 400, `server: /%E0%A4%A gives ${bad.status}`);
  const good = await fetch(url);
  check(good.status === 200, `server: a good request after a bad one gives ${good.status}`);
  const long = await fetch(`${url}?keys=${"x".repeat(100000)}`);
  check(long.status === 200, `server: a 100 KB address gives ${long.status}`);
}
