// Drives the browser program (build-web/umbrograf.html) in Debian's chromium and compares
// its canvas with the desktop program's picture of the same answers, keys and size
// (umbrograf --render): both paint with the same raster from the same answers and keys.
// Identical pixels is the aim and holds but for one known cause, so every pixel must agree
// outside KnownDifference, and inside it at most its 16 pixels may differ: long double is
// 80-bit on the desktop and 128-bit in WebAssembly, and the zenith's horizontal component,
// cos(pi/2) of the rounded pi, is -2.5e-20 on one and +4.3e-35 on the other. Its sign
// decides whether the first segment of the northern meridian (16 pixels below the top of
// the picture's zenith circle) counts as in front of the eye.
// Also: bad answers are asked again, "s" downloads the capture as a 24-bit bitmap equal to
// the canvas, "p" holds the picture, "e" runs continuously, Esc asks again, Ctrl+C ends.
// Usage: node browser_test.mjs HTML_FILE DESKTOP_PROGRAM; prints the measured figures.
// SHOW_DIFF=FOLDER lists differing pixels and writes the custom run's two pictures there.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [htmlFile, desktopProgram] = process.argv.slice(2).map((p) => path.resolve(p));
const Width = 1024, Height = 640;
// The segment of the northern meridian the sign of the zenith's horizontal component
// decides, at Width x Height: the foot's column 511, rows 98 to 113. Inside it the canvas
// may show the meridian's blue where the desktop shows the sky, or the desktop's pixel.
const KnownDifference = { x: 511, top: 98, bottom: 113, web: 0x0000a0, desktop: 0x0086ff };
const inKnownDifference = (x, y) => x === KnownDifference.x && y >= KnownDifference.top && y <= KnownDifference.bottom;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "umbrograf-web-"));
let failures = 0;
function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) failures++;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Pixels of a 24-bit bottom-up .bmp as 0xRRGGBB numbers, row by row from the top.
function readBmp24(file) {
  const b = fs.readFileSync(file);
  const offset = b.readUInt32LE(10), width = b.readInt32LE(18), height = b.readInt32LE(22);
  if (b.toString("latin1", 0, 2) !== "BM" || b.readUInt16LE(28) !== 24) throw new Error(file + ": not a 24-bit bitmap");
  const rowBytes = Math.ceil((width * 3) / 4) * 4, pixels = new Uint32Array(width * height);
  for (let y = 0; y < height; y++) {
    const row = offset + (height - 1 - y) * rowBytes;
    for (let x = 0; x < width; x++) pixels[y * width + x] = b[row + 3 * x + 2] << 16 | b[row + 3 * x + 1] << 8 | b[row + 3 * x];
  }
  return { width, height, pixels };
}

// The desktop's picture of a run with the given presets and keys, at the test's size.
function desktopPicture(name, options) {
  const file = path.join(work, name + ".bmp");
  execFileSync(desktopProgram, [...options, "--render", file, "--size", `${Width}x${Height}`],
               { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, cwd: work });
  return readBmp24(file);
}

async function canvasPixels(page) {
  const data = await page.evaluate(() => {
    const c = document.getElementById("screen");
    const rgba = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let s = "";
    for (let i = 0; i < rgba.length; i += 4) s += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return { width: c.width, height: c.height, rgb: btoa(s) };
  });
  const bytes = Buffer.from(data.rgb, "base64"), pixels = new Uint32Array(data.width * data.height);
  for (let i = 0; i < pixels.length; i++) pixels[i] = bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
  return { width: data.width, height: data.height, pixels };
}

// A picture as a 24-bit .bmp (for looking at a difference).
function writeBmp24(file, picture) {
  const rowBytes = Math.ceil((picture.width * 3) / 4) * 4, b = Buffer.alloc(54 + rowBytes * picture.height);
  b.write("BM", 0, "latin1");
  b.writeUInt32LE(b.length, 2); b.writeUInt32LE(54, 10); b.writeUInt32LE(40, 14);
  b.writeInt32LE(picture.width, 18); b.writeInt32LE(picture.height, 22); b.writeUInt16LE(1, 26); b.writeUInt16LE(24, 28);
  for (let y = 0; y < picture.height; y++) {
    for (let x = 0; x < picture.width; x++) {
      const p = picture.pixels[y * picture.width + x], o = 54 + (picture.height - 1 - y) * rowBytes + 3 * x;
      b[o] = p & 255; b[o + 1] = (p >> 8) & 255; b[o + 2] = p >> 16;
    }
  }
  fs.writeFileSync(file, b);
}

function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Infinity;
  let n = 0;
  for (let i = 0; i < a.pixels.length; i++) {
    if (a.pixels[i] === b.pixels[i]) continue;
    if (n < 40 && process.env.SHOW_DIFF) console.log(`  (${i % a.width}, ${Math.floor(i / a.width)}): ${a.pixels[i].toString(16)} vs ${b.pixels[i].toString(16)}`);
    n++;
  }
  return n;
}

// The canvas against the desktop's picture: pixels that differ outside the known segment,
// and those inside it that differ otherwise than by the meridian's blue on the canvas.
function differingFromDesktop(web, desktop) {
  if (web.width !== desktop.width || web.height !== desktop.height) return { unexplained: Infinity, known: 0 };
  let unexplained = 0, known = 0;
  for (let i = 0; i < web.pixels.length; i++) {
    if (web.pixels[i] === desktop.pixels[i]) continue;
    const x = i % web.width, y = Math.floor(i / web.width);
    if (inKnownDifference(x, y) && web.pixels[i] === KnownDifference.web && desktop.pixels[i] === KnownDifference.desktop) {
      known++;
      continue;
    }
    if (unexplained < 40 && process.env.SHOW_DIFF) console.log(`  (${x}, ${y}): ${web.pixels[i].toString(16)} vs ${desktop.pixels[i].toString(16)}`);
    unexplained++;
  }
  return { unexplained, known };
}

const prompts = (page) => page.evaluate(() => window.umbrograf.prompts.length);
// Waits for the next prompt (the count of prompts asked reaching `count`), then answers.
async function answer(page, count, text) {
  await page.waitForFunction((n) => window.umbrograf.prompts.length >= n && document.getElementById("eingabe").open,
                             { timeout: 20000 }, count);
  if (text !== null) await page.type("#eingabe-edit", text);
  await page.keyboard.press("Enter");
}
// After the last answer: the prompt closed and the program ticking again.
async function dialogueDone(page) {
  await page.waitForFunction(() => !document.getElementById("eingabe").open, { timeout: 20000 });
  const ticks = await page.evaluate(() => window.umbrograf.ticks);
  await page.waitForFunction((t) => window.umbrograf.ticks > t + 3, { timeout: 20000 }, ticks);
}

// Key presses on the canvas, each read by a tick and its picture shown before the next.
async function press(page, keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    const ticks = await page.evaluate(() => window.umbrograf.ticks);
    // Three ticks later the key has been read and the canvas shown (at least once a frame).
    await page.waitForFunction((t) => window.umbrograf.pendingKeys === 0 && window.umbrograf.ticks > t + 3,
                               { timeout: 20000 }, ticks);
  }
}

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--allow-file-access-from-files", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run", "--user-data-dir=" + path.join(work, "profile")],
});
try {
  const page = await browser.newPage();
  page.on("pageerror", (e) => { console.log("page error: " + e.message); failures++; });
  await page.setViewport({ width: Width, height: Height });
  const downloads = path.join(work, "downloads");
  fs.mkdirSync(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });

  // 1. Defaults: every question answered with Enter, then steps and the analemma.
  const url = "file://" + path.resolve(htmlFile);
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById("eingabe").open, { timeout: 20000 });
  const firstQuestionMs = await page.evaluate(() => window.umbrograf.firstPromptMs);
  check(await page.$eval("#eingabe-title", (e) => e.textContent) === "Eingabe", "the prompt is titled \"Eingabe\"");
  check(await page.$eval("#eingabe-abbruch", (e) => e.title) === "Abbruch des Programmes", "\"Abbruch\" has its tooltip");
  for (let n = 1; n <= 9; n++) await answer(page, n, null);
  await dialogueDone(page);
  const keys = ["a", " ", " ", " ", " ", " "];
  await press(page, keys);
  await sleep(300);
  const web = await canvasPixels(page);
  const desktop = desktopPicture("defaults", ["--keys", keys.join("")]);
  const differing = differingFromDesktop(web, desktop);
  check(differing.unexplained === 0, `defaults, analemma and steps: the canvas is the desktop's picture ` +
        `(${differing.unexplained} pixels differ, ${differing.known} in the known segment)`);

  // "s": the capture downloads as umbrograf01.bmp, the canvas's pixels from the capture's top.
  await press(page, ["s"]);
  const shot = path.join(downloads, "umbrograf01.bmp");
  for (let i = 0; i < 50 && !fs.existsSync(shot); i++) await sleep(100);
  check(fs.existsSync(shot), "\"s\" downloads umbrograf01.bmp");
  if (fs.existsSync(shot)) {
    const bmp = readBmp24(shot), top = web.height - bmp.height;
    let same = bmp.width === web.width;
    for (let i = 0; same && i < bmp.pixels.length; i++) same = bmp.pixels[i] === web.pixels[top * web.width + i];
    check(same, `the download is a 24-bit bitmap of the canvas (${bmp.width}x${bmp.height})`);
  }

  // "p" holds the picture; any key goes on. "e" runs continuously: the picture moves alone.
  await press(page, ["p"]);
  const paused = await canvasPixels(page);
  await sleep(500);
  check(differingPixels(paused, await canvasPixels(page)) === 0, "\"p\": the picture holds still");
  await press(page, [" ", "e"]);
  const running = await canvasPixels(page);
  await sleep(500);
  check(differingPixels(running, await canvasPixels(page)) > 0, "\"e\": the picture moves without keys");
  await press(page, ["e"]);

  // Esc: the dialogue again, with the previous answers; then Ctrl+C ends the program.
  const before = await prompts(page);
  await page.keyboard.press("Escape");  // the tick that reads it waits in the first prompt
  await page.waitForFunction((n) => window.umbrograf.prompts.length > n && document.getElementById("eingabe").open,
                             { timeout: 10000 }, before);
  const again = await page.evaluate((n) => ({ prompt: window.umbrograf.prompts[n], count: window.umbrograf.prompts.length,
                                               offered: document.getElementById("eingabe-edit").value }), before);
  check(again.count === before + 1 && again.prompt === "Name of the city of observation (Essen, Belgrad, Istanbul, Wien)" &&
        again.offered === "Wien", `Esc asks the questions again, from the place on, with the previous answer (${again.prompt}: ${again.offered})`);
  await page.keyboard.press("Escape");  // Esc in a prompt ends the program
  await page.waitForFunction(() => window.umbrograf.endStatus !== null, { timeout: 10000 });
  check(await page.$eval("#ended", (e) => getComputedStyle(e).display !== "none"), "Esc in a prompt: \"Programm beendet\"");

  // 2. A custom place with bad answers first: each is rejected and asked again; the
  // picture equals the desktop's with the accepted answers as presets. A preset from the
  // address (?interval=...) is the default of its question.
  await page.goto(url + "?interval=20");
  let n = 0;
  await answer(page, ++n, null);          // small picture: n
  await answer(page, ++n, "Graz");
  await answer(page, ++n, "47,07");       // a comma is a decimal point
  await answer(page, ++n, "15.44");
  await answer(page, ++n, "Juni");        // rejected: asked again
  await answer(page, ++n, "6");
  await answer(page, ++n, "21");
  await answer(page, ++n, "1,5");         // rejected for a whole number
  await answer(page, ++n, "2");
  for (let i = 0; i < 4; i++) await answer(page, ++n, null);
  await dialogueDone(page);
  const asked = await page.evaluate(() => window.umbrograf.prompts);
  check(asked[4] === "Month" && asked[5] === "Month" && asked[7] === asked[8], "rejected answers are asked again");
  await press(page, [" ", " ", " "]);
  await sleep(300);
  const custom = await canvasPixels(page);
  const desktopCustom = desktopPicture("custom", ["--city", "Graz", "--lat", "47,07", "--lon", "15.44", "--month", "6",
                                                  "--day", "21", "--zone", "2", "--interval", "20", "--keys", "   "]);
  if (process.env.SHOW_DIFF) {
    writeBmp24(path.join(process.env.SHOW_DIFF, "custom_web.bmp"), custom);
    writeBmp24(path.join(process.env.SHOW_DIFF, "custom_desktop.bmp"), desktopCustom);
  }
  const differingCustom = differingFromDesktop(custom, desktopCustom);
  check(differingCustom.unexplained === 0, `custom place: the canvas is the desktop's picture ` +
        `(${differingCustom.unexplained} pixels differ, ${differingCustom.known} in the known segment)`);

  // Continuous mode at full HD: steps per second at the classic pace and at ?tick-ms=1.
  const rates = {};
  for (const query of ["", "?tick-ms=1"]) {
    await page.setViewport({ width: 1920, height: 1080 });
    await page.goto(url + query);
    for (let i = 1; i <= 9; i++) await answer(page, i, null);
    await dialogueDone(page);
    await press(page, ["e"]);
    const t0 = await page.evaluate(() => performance.now());
    const s0 = await page.evaluate(() => window.umbrograf.ticks || 0);
    await sleep(3000);
    const t1 = await page.evaluate(() => performance.now());
    const s1 = await page.evaluate(() => window.umbrograf.ticks || 0);
    rates[query || "classic"] = ((s1 - s0) * 1000) / (t1 - t0);
  }

  await page.keyboard.down("Control");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
  await page.waitForFunction(() => window.umbrograf.endStatus !== null, { timeout: 10000 });
  check(await page.$eval("#ended-text", (e) => e.textContent) === "Programm beendet", "Ctrl+C: \"Programm beendet\"");

  const size = fs.statSync(htmlFile).size;
  console.log(`figures: first question ${firstQuestionMs.toFixed(0)} ms after the page began to load; file ${(size / 1048576).toFixed(2)} MB; ` +
              `continuous steps/s at 1920x1080: classic ${rates.classic.toFixed(1)}, tick-ms=1 ${rates["?tick-ms=1"].toFixed(1)}`);
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
