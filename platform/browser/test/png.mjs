// PNG reading and writing for the browser test: the headless shots (4- or 8-bit indexed) and the
// pictures the page saves (8-bit RGB or RGBA) read into RGBA, and RGBA pictures written as
// plain 8-bit RGBA files. Nothing else is supported.
import { deflateSync, inflateSync } from "node:zlib";

const kSignature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

const kCrcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = kCrcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

function chunks(file) {
  if (!file.subarray(0, 8).equals(kSignature)) throw new Error("not a PNG file");
  let header = null, palette = null;
  const data = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString("latin1", at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
                 colour: body[9], interlace: body[12] };
    } else if (type === "PLTE") {
      palette = body;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  return { header, palette, data: Buffer.concat(data) };
}

// The rows of `stride` bytes with the filters undone; a byte's left neighbour is `channels`
// bytes before it (1 for pixels narrower than a byte).
function unfilter(raw, stride, height, channels) {
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predictor === undefined) throw new Error(`bad PNG filter ${filter}`);
      rows[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return rows;
}

// { width, height, rgba } of a 4- or 8-bit indexed PNG (colour type 3, no interlace).
export function readIndexedPng(file) {
  const { header, palette, data } = chunks(file);
  if (!header || ![4, 8].includes(header.depth) || header.colour !== 3 ||
      header.interlace !== 0 || !palette) {
    throw new Error("not a 4- or 8-bit indexed PNG without interlace");
  }
  const { width, height, depth } = header;
  const stride = Math.ceil((width * depth) / 8);
  const rows = unfilter(inflateSync(data), stride, height, 1);
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const byte = rows[y * stride + ((x * depth) >> 3)];
      const index = depth === 8 ? byte : x % 2 === 0 ? byte >> 4 : byte & 15;
      const i = y * width + x;
      palette.copy(rgba, i * 4, index * 3, index * 3 + 3);
      rgba[i * 4 + 3] = 255;
    }
  }
  return { width, height, rgba };
}

// { width, height, rgba } of an 8-bit PNG, indexed, RGB or RGBA, without interlace.
export function readPng(file) {
  const { header } = chunks(file);
  if (header && header.colour === 3) return readIndexedPng(file);
  const channels = header && { 2: 3, 6: 4 }[header.colour];
  if (!channels || header.depth !== 8 || header.interlace !== 0) {
    throw new Error("not an 8-bit indexed, RGB or RGBA PNG without interlace");
  }
  const { width, height } = header;
  const rows = unfilter(inflateSync(chunks(file).data), width * channels, height, channels);
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    rows.copy(rgba, i * 4, i * channels, i * channels + 3);
    rgba[i * 4 + 3] = channels === 4 ? rows[i * channels + 3] : 255;
  }
  return { width, height, rgba };
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

// An 8-bit RGBA PNG of the picture.
export function writeRgbaPng(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 6;
  const raw = Buffer.alloc(height * (width * 4 + 1));
  for (let y = 0; y < height; y++) {
    Buffer.from(rgba.buffer, rgba.byteOffset + y * width * 4, width * 4)
      .copy(raw, y * (width * 4 + 1) + 1);
  }
  return Buffer.concat([kSignature, chunk("IHDR", header), chunk("IDAT", deflateSync(raw)),
                        chunk("IEND", Buffer.alloc(0))]);
}
