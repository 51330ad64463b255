// The page's server (serve.mjs): an address that is not one is 400 and the server goes on
// serving; a long address (a link with a long key script) is served; what the build
// compressed comes in the encoding the browser takes and decompresses to the file itself,
// with validators that a revisit gets 304 for; nothing whose real path is outside the root,
// and nothing but a regular file, is served (a FIFO 404 at once); unfinished request heads,
// however many and large, take bounded memory.
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, readFileSync, readdirSync, rmSync, symlinkSync, utimesSync,
         writeFileSync } from "node:fs";
import { connect } from "node:net";
import { join } from "node:path";
import { brotliCompressSync, brotliDecompressSync, gunzipSync } from "node:zlib";

import { kMaxConnections, kMaxHeadBytes } from "../../serve.mjs";
import { args, check } from "../support.mjs";

const kServer = new URL("../../serve.mjs", import.meta.url).pathname;

// A request by hand, for what fetch() will not send (a bad path, a raw encoding): its status,
// headers and body as the server sent them.
function raw(url, path, headers = {}) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(url);
    const socket = connect(Number(port), hostname);
    const chunks = [];
    socket.on("data", (c) => chunks.push(c));
    socket.on("error", reject);
    socket.on("end", () => {
      const all = Buffer.concat(chunks);
      const split = all.indexOf("\r\n\r\n");
      const head = all.subarray(0, split).toString("latin1").split("\r\n");
      const fields = Object.fromEntries(head.slice(1).map((l) => {
        const at = l.indexOf(":");
        return [l.slice(0, at).toLowerCase(), l.slice(at + 1).trim()];
      }));
      resolve({ status: Number(head[0].split(" ")[1]), headers: fields,
                body: all.subarray(split + 4) });
    });
    const lines = [`GET ${path} HTTP/1.1`, `Host: ${hostname}`, "Connection: close",
                   ...Object.entries(headers).map(([k, v]) => `${k}: ${v}`)];
    socket.write(lines.join("\r\n") + "\r\n\r\n");
  });
}

// The server in a process of its own on `site`, for its memory: resolves to its address and
// pid once it listens.
function serverProcess(site) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [kServer, site, "0"],
                        { stdio: ["ignore", "pipe", "inherit"] });
    child.stdout.on("data", (d) => {
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (found) resolve({ child, url: found[0] });
    });
    child.on("error", reject);
  });
}

function residentKib(pid) {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  return Number(/VmRSS:\s+(\d+)/.exec(status)[1]);
}

export default async function run(browser, url) {
  const bad = ["/%E0%A4%A", "/%", "/%C0%AF", "/a%00b", "/%ZZ"];
  for (const path of bad) {
    const answer = await raw(url, path);
    check(answer.status === 400, `server: ${path} gives ${answer.status}, not 400`);
  }
  const good = await fetch(url);
  check(good.status === 200, `server: a good request after bad ones gives ${good.status}`);
  const long = await fetch(`${url}?keys=${"x".repeat(100000)}`);
  check(long.status === 200, `server: a 100 KB address gives ${long.status}`);

  // Every file the build compressed, in each encoding and in none: the file's own bytes.
  const names = readdirSync(args.site).filter((f) => !/\.(br|gz)$/.test(f));
  const packed = names.filter((f) => readdirSync(args.site).includes(`${f}.br`));
  check(packed.some((f) => f.endsWith(".wasm")) && packed.some((f) => f.endsWith(".js")) &&
        packed.includes("index.html"), `server: the build compressed only ${packed}`);
  for (const name of packed) {
    const file = readFileSync(join(args.site, name));
    for (const [coding, inflate] of [["br", brotliDecompressSync], ["gzip", gunzipSync],
                                     ["identity", (b) => b]]) {
      const answer = await raw(url, `/${name}`, { "Accept-Encoding": coding });
      const encoding = answer.headers["content-encoding"] || "identity";
      check(answer.status === 200 && encoding === coding &&
            Buffer.compare(inflate(answer.body), file) === 0,
            `server: /${name} asked in ${coding} gives ${answer.status} ${encoding} ` +
            `${answer.body.length} bytes, not the file's ${file.length}`);
    }
    // Asked again with its validator: 304, no body.
    const first = await raw(url, `/${name}`, { "Accept-Encoding": "br" });
    const again = await raw(url, `/${name}`, { "Accept-Encoding": "br",
                                              "If-None-Match": first.headers.etag });
    check(first.headers.etag && again.status === 304 && again.body.length === 0,
          `server: /${name} with its ETag gives ${again.status}`);
  }

  // Links out of the root, a FIFO and a folder: never served, and the FIFO at once.
  const site = join(args.out, "server-site");
  const outside = join(args.out, "server-outside");
  rmSync(site, { recursive: true, force: true });
  rmSync(outside, { recursive: true, force: true });
  mkdirSync(site, { recursive: true });
  mkdirSync(join(outside, "folder"), { recursive: true });
  writeFileSync(join(outside, "secret.txt"), "not the page's\n");
  writeFileSync(join(site, "index.html"), "<!doctype html>\n");
  symlinkSync(join(outside, "secret.txt"), join(site, "secret.txt"));
  symlinkSync(join(outside, "folder"), join(site, "linked"));
  writeFileSync(join(outside, "folder", "inner.txt"), "also not the page's\n");
  symlinkSync("index.html", join(site, "inside.html"));
  // A compressed copy older than its file (the file changed since the build): not sent.
  writeFileSync(join(site, "changed.js"), "// the file as it is now\n");
  writeFileSync(join(site, "changed.js.br"), brotliCompressSync("// the file as it was\n"));
  utimesSync(join(site, "changed.js.br"), new Date(2000, 0, 1), new Date(2000, 0, 1));
  spawnSync("mkfifo", [join(site, "fifo")]);
  mkdirSync(join(site, "sub"));
  const { child, url: own } = await serverProcess(site);
  try {
    const cases = [
      ["/secret.txt", [403, 404]], ["/linked/inner.txt", [403, 404]], ["/fifo", [404]],
      ["/sub", [404]], ["/inside.html", [200]],
    ];
    for (const [path, statuses] of cases) {
      const started = Date.now();
      const answers = await Promise.all([1, 2, 3, 4, 5].map(() => raw(own, path)));
      const took = Date.now() - started;
      const got = answers.map((a) => a.status);
      check(got.every((s) => statuses.includes(s)) && took < 2000,
            `server: ${path} five times gives ${got} in ${took} ms, not ${statuses} at once`);
    }
    check((await raw(own, "/")).status === 200, "server: the page after the FIFO is not served");
    const changed = await raw(own, "/changed.js", { "Accept-Encoding": "br" });
    check(!changed.headers["content-encoding"] &&
          changed.body.toString() === "// the file as it is now\n",
          `server: a compressed copy older than its file is sent (${changed.body.length} bytes)`);

    // Unfinished heads as large as a head may be, more of them than the server takes: its
    // memory stays within what the limits allow, and it still serves.
    const before = residentKib(child.pid);
    const sockets = [];
    const piece = Buffer.alloc(64 << 10, "x");
    const { port } = new URL(own);
    for (let i = 0; i < 200; i++) {
      const socket = connect(Number(port), "127.0.0.1");
      socket.on("error", () => {});
      socket.write(`GET /?keys=`);
      for (let sent = 0; sent + piece.length < kMaxHeadBytes - 1024; sent += piece.length) {
        socket.write(piece);
      }
      sockets.push(socket);
    }
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const after = residentKib(child.pid);
    const allowed = (kMaxConnections * kMaxHeadBytes * 1.5) / 1024;
    check(after - before < allowed,
          `server: 200 unfinished heads took ${((after - before) / 1024).toFixed(0)} MiB ` +
          `(limit ${(allowed / 1024).toFixed(0)} MiB)`);
    for (const socket of sockets) socket.destroy();
    await new Promise((resolve) => setTimeout(resolve, 200));
    check((await raw(own, "/")).status === 200, "server: after the unfinished heads, no page");
  } finally {
    child.kill();
  }
}
