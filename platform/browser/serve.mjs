// A static file server for the built page, on 127.0.0.1 only, with the types the page needs
// (application/wasm for streaming compilation). Used by platform/browser/serve.sh, the
// browser test and the benchmarks.
//
// It serves regular files whose real path is inside the root and nothing else: a link that
// leads out of it, a FIFO, a device or a folder is 404 at once (a file is opened without
// waiting, and looked at through what was opened). A file the build compressed beside it
// (NAME.br, NAME.gz), not older than it, is sent instead where the browser takes that
// encoding, and every answer carries its validators (ETag, Last-Modified), a request that
// names them answered 304. The build's content-addressed files (NAME.<digest>.js and the
// like) never change under their name and may be kept.
import { createServer } from "node:http";
import { constants, realpathSync } from "node:fs";
import { open, realpath } from "node:fs/promises";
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
// head (16 KB) would answer 431 to one the page's own "copy link" can give. 1 MiB holds any
// script the page plays (at most 100,000 presses, a few characters each at worst once its
// repeats are written short) while bounding each request's head.
export const kMaxHeadBytes = 1 << 20;
// The heads that have not arrived whole are bounded together too: at most this many
// connections at once, each closed if its head has not come within the timeout, so the
// memory of unfinished heads stays below kMaxConnections * kMaxHeadBytes.
export const kMaxConnections = 64;
const kHeadTimeoutMs = 10000;

// The build's names that carry their content's digest (vuk.0123456789abcdef.wasm).
const kAddressed = /\.[0-9a-f]{16}\.[a-z]+$/;

// The encodings the build makes, the one the server prefers first.
const kEncodings = [["br", ".br"], ["gzip", ".gz"]];

// The path a request asks for, or null for an address that is not one (a "%" that does not
// begin a UTF-8 sequence, say).
function requestedPath(url) {
  try {
    return decodeURIComponent(new URL(url, "http://127.0.0.1").pathname);
  } catch {
    return null;
  }
}

// Whether the request's Accept-Encoding takes `coding` (its q not 0).
function accepts(header, coding) {
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    if (name !== coding && name !== "*") continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    return !q || Number(q.slice(2)) > 0;
  }
  return false;
}

// The regular file at `file` if its real path is inside `realRoot`: its open handle and stat,
// or null. Opened without blocking (a FIFO put there after the look is not waited on) and
// looked at again through the handle, so what is read is what was checked.
async function openInside(file, realRoot) {
  let real;
  try {
    real = await realpath(file);
  } catch {
    return null;
  }
  if (!real.startsWith(realRoot)) return null;
  let handle;
  try {
    handle = await open(real, constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOFOLLOW);
  } catch {
    return null;
  }
  const stat = await handle.stat();
  if (!stat.isFile()) {
    await handle.close();
    return null;
  }
  return { handle, stat };
}

// The validators of a file as sent: its size and time, and the encoding it is sent in.
function entityTag(stat, encoding) {
  return `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}` +
         `${encoding ? "-" + encoding : ""}"`;
}

function notModified(request, tag, stat) {
  const match = request.headers["if-none-match"];
  if (match !== undefined) {
    return match.split(",").some((t) => t.trim().replace(/^W\//, "") === tag || t.trim() === "*");
  }
  const since = Date.parse(request.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since;
}

async function answer(request, response, base, realRoot) {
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
  const plain = await openInside(file, realRoot);
  if (!plain) {
    response.writeHead(404).end();
    return;
  }
  // The compressed copy the build made, where the browser takes it; the plain file's type.
  let sent = plain;
  let encoding = "";
  for (const [coding, suffix] of kEncodings) {
    if (!accepts(request.headers["accept-encoding"], coding)) continue;
    const packed = await openInside(file + suffix, realRoot);
    // A copy older than its file is of another build: the file itself is sent.
    if (packed && packed.stat.mtimeMs < plain.stat.mtimeMs) await packed.handle.close();
    else if (packed) {
      sent = packed;
      encoding = coding;
      break;
    }
  }
  if (sent !== plain) await plain.handle.close();
  try {
    const tag = entityTag(sent.stat, encoding);
    const headers = {
      "Content-Type": kTypes[extname(file)] || "application/octet-stream",
      // A content-addressed file is that content for ever; any other is asked about again.
      "Cache-Control": kAddressed.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      ETag: tag,
      "Last-Modified": new Date(sent.stat.mtimeMs).toUTCString(),
      Vary: "Accept-Encoding",
    };
    if (notModified(request, tag, sent.stat)) {
      response.writeHead(304, headers).end();
      return;
    }
    if (encoding) headers["Content-Encoding"] = encoding;
    headers["Content-Length"] = sent.stat.size;
    const body = request.method === "HEAD" ? undefined : await sent.handle.readFile();
    response.writeHead(200, headers).end(body);
  } finally {
    await sent.handle.close();
  }
}

// Serves the files of `root` on 127.0.0.1:`port` (0: any free port); resolves to the server
// once it listens. Paths outside `root` are refused, a bad address is 400, and no request
// can stop the server.
export function serve(root, port = 0) {
  const base = normalize(root + sep);
  const realRoot = realpathSync(root) + sep;
  const server = createServer({ maxHeaderSize: kMaxHeadBytes }, (request, response) => {
    answer(request, response, base, realRoot).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  server.maxConnections = kMaxConnections;
  server.headersTimeout = kHeadTimeoutMs;
  server.requestTimeout = kHeadTimeoutMs * 3;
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
