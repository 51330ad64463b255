// Makes the built page's folder from the linked program and the page's own files: the files
// that change with a build are named after their content (vuk.<digest>.wasm, vuk.<digest>.js,
// load.<digest>.js, page.<digest>.css, the program's first page first.<digest>.png, the first
// 16 hexadecimal digits of a SHA-256), each name written into the file that loads it,
// index.html preloading the first page, load.js vuk.wasm; the service worker is told the
// build's files (and those the page names itself) and named after them all; every file but
// the pictures is also compressed beside itself (NAME.br, NAME.gz) for a server that sends
// those. Files of earlier builds are removed, so the folder holds one build.
//
// node stamp.mjs --program DIR --source DIR --site DIR
//   --program: where the link put vuk.js and vuk.wasm; --source: platform/browser (sw.js,
//   index.html, load.js, page.css); --site: the page's folder, with its other files in place
//   (first-page.png among them).
import { createHash } from "node:crypto";
import { existsSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const { values: args } = parseArgs({
  options: { program: { type: "string" }, source: { type: "string" }, site: { type: "string" } },
});
for (const name of ["program", "source", "site"]) {
  if (!args[name]) {
    console.error(`stamp.mjs: --${name} is missing`);
    process.exit(2);
  }
}

const digest = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 16);
// A stamped name of any build: what an earlier build left is recognised by it.
const kStamped = /^(vuk|load|page|first)\.[0-9a-f]{16}\.(js|wasm|css|png)(\.br|\.gz)?$/;

// `text` with its one `from` replaced by `to`: a loader whose name is not there once is a
// build this script does not know, and stops it.
function replaceOnce(text, from, to, file) {
  const at = text.indexOf(from);
  if (at < 0 || text.indexOf(from, at + 1) >= 0) {
    console.error(`stamp.mjs: ${file} does not name ${JSON.stringify(from)} exactly once`);
    process.exit(1);
  }
  return text.slice(0, at) + to + text.slice(at + from.length);
}

// Writes `bytes` as `base.<digest>.ext` into the site; gives the name.
const written = new Map();  // name -> bytes
function stamped(base, ext, bytes) {
  const name = `${base}.${digest(bytes)}.${ext}`;
  written.set(name, bytes);
  return name;
}

const wasm = stamped("vuk", "wasm", readFileSync(join(args.program, "vuk.wasm")));
const program = stamped("vuk", "js", Buffer.from(replaceOnce(
  readFileSync(join(args.program, "vuk.js"), "utf8"), 'wasmBinaryFile="vuk.wasm"',
  `wasmBinaryFile="${wasm}"`, "vuk.js")));
const firstPage = stamped("first", "png", readFileSync(join(args.site, "first-page.png")));
let loading = readFileSync(join(args.source, "load.js"), "utf8");
loading = replaceOnce(loading, 'script.src = "vuk.js"', `script.src = "${program}"`, "load.js");
loading = replaceOnce(loading, 'kFirstPage = "first-page.png"', `kFirstPage = "${firstPage}"`,
                      "load.js");
loading = replaceOnce(loading, 'kWasm = "vuk.wasm"', `kWasm = "${wasm}"`, "load.js");
const loader = stamped("load", "js", Buffer.from(loading));
const style = stamped("page", "css", readFileSync(join(args.source, "page.css")));

// The page names its style and loader, and has the browser fetch the first page at once,
// while it reads the rest (load.js has vuk.wasm fetched once that has come: the program
// asks for it only once vuk.js has run).
let page = readFileSync(join(args.source, "index.html"), "utf8");
page = replaceOnce(page, 'href="page.css"', `href="${style}"`, "index.html");
page = replaceOnce(page, 'src="load.js"', `src="${loader}"`, "index.html");
page = replaceOnce(page, "</title>\n",
                   "</title>\n" +
                   `<link rel="preload" href="${firstPage}" as="image" type="image/png">\n`,
                   "index.html");
written.set("index.html", Buffer.from(page));

// The worker keeps these files, the build's, under the build's name.
const unstamped = ["manifest.webmanifest", "icon-192.png", "icon-512.png",
                   "icon-maskable-512.png"];
const kept = ["./", "index.html", style, loader, program, wasm, firstPage, ...unstamped];
for (const file of unstamped) {
  if (!existsSync(join(args.site, file))) {
    console.error(`stamp.mjs: ${file} is not in ${args.site}`);
    process.exit(1);
  }
}
const bytesOf = (f) => written.get(f) ?? readFileSync(join(args.site, f));
const build = digest(kept.slice(1).map((f) => `${f} ${digest(bytesOf(f))}\n`).join(""));
let worker = readFileSync(join(args.source, "sw.js"), "utf8");
worker = replaceOnce(worker, "@VUK_BUILD@", build, "sw.js");
worker = replaceOnce(worker, '"@VUK_FILES@"', kept.map((f) => JSON.stringify(f)).join(", "),
                     "sw.js");
worker = replaceOnce(worker, '"@VUK_PAGE_NAMES@"',
                     [style, loader, firstPage].map((f) => JSON.stringify(f)).join(", "), "sw.js");
written.set("sw.js", Buffer.from(worker));

for (const name of readdirSync(args.site)) {
  const plain = name.replace(/\.(br|gz)$/, "");
  if ((kStamped.test(name) || name === "vuk.js" || name === "vuk.wasm" || name === "load.js" ||
       name === "page.css" || name === "first-page.png") && !written.has(plain)) {
    rmSync(join(args.site, name));
  }
}
// Compressed at build time, at the strongest settings: a server sends them as they are.
const compress = (name, bytes) => {
  writeFileSync(join(args.site, `${name}.gz`), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(args.site, `${name}.br`), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
              [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
};
for (const [name, bytes] of written) {
  writeFileSync(join(args.site, name), bytes);
  if (!name.endsWith(".png")) compress(name, bytes);  // a PNG is compressed already
}
compress("manifest.webmanifest", readFileSync(join(args.site, "manifest.webmanifest")));
