// A static file server for the built page, on 127.0.0.1 only, with the types the page needs
// (application/wasm for streaming compilation). Used by platform/browser/serve.sh and the browser test.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { realpathSync } from "node:fs";
import { extname, join, normalize, sep } from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// A link that plays a long key script is a long address: Node's default limit on a request's
// head (16 KB) would answer 431; this one takes any address the browser sends.
const kMaxHeadBytes = 4 << 20;

// The path a request asks for, or null for an address that is not one (a "%" that does not
// begin a UTF-8 sequence, say).
function requestedPath(url) {
  try {
    return decodeURIComponent(new URL(url, "http://127.0.0.1").pathname);
  } catch {
    return null;
  }
}

// Serves the files of `root` on 127.0.0.1:`port` (0: any free port); resolves to the server
// once it listens. Paths outside `root` are refused, a bad address is 400, and no request
// can stop the server.
export function serve(root, port = 0) {
  const base = normalize(root + sep);
  const server = createServer({ maxHeaderSize: kMaxHeadBytes }, async (request, response) => {
    const path = requestedPath(request.url);
    if (path === null || path.includes("\0")) {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(base, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(base) || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(file.startsWith(base) ? 405 : 403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": kTypes[extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

// node platform/browser/serve.mjs DIR [PORT]
if (process.argv[1] && realpathSync(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node platform/browser/serve.mjs DIR [PORT]");
    process.exit(2);
  }
  const server = await serve(root, Number(port ?? 8080));
  console.log(`vuk: serving ${root} on http://127.0.0.1:${server.address().port}/`);
}
