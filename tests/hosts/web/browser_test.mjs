// Drives the browser program (build-web/umbrograf.html) in the three browser engines and
// compares its canvas with the desktop program's picture of the same answers, keys and size
// (umbrograf --render): both paint with the same raster from the same answers and keys.
// The canvas is the window less the control bar, so each comparison renders the desktop's
// picture at the canvas's size. Identical pixels is the aim and holds but for one known
// cause, so the tolerance is 0.01 % of the picture: long double is 80-bit on the desktop
// and 128-bit in WebAssembly, and the zenith's horizontal component, cos(pi/2) of the
// rounded pi, is -2.5e-20 on one and +4.3e-35 on the other. Its sign decides whether the
// first segment of the northern meridian (16 pixels below the top of the picture's zenith
// circle) counts as in front of the eye. That segment is the one difference allowed; every
// other pixel must agree.
//
// Chromium (puppeteer-core): keys act only on the focused picture, Tab reaches every
// button, axe-core finds no WCAG 2.1 A/AA violation, the live region reads the status
// lines, bad answers are asked again, "p", "e", Esc and Ctrl+C; a touch-only run on a phone
// and a tablet viewport (taps and inserted text, no key events); the pace; the WebAssembly
// loaded the ways of engines without Uint8Array.fromBase64, DecompressionStream and
// WebAssembly.compileStreaming.
// Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKit (WebKitWebDriver driven by
// selenium-webdriver; it needs a display, so the whole test runs under xvfb-run): the
// dialogue with defaults, six steps, the canvas against the desktop, a saved picture, the
// end. The saved picture is read from the page's record of the bytes it handed over, the
// one path the three engines share (only Chromium can be told where downloads go).
// Usage: node browser_test.mjs HTML_FILE DESKTOP_PROGRAM; prints the measured figures.
// ENGINES=chromium,firefox,webkit picks engines; SHOW_DIFF=FOLDER lists differing pixels
// and writes differing pairs of pictures there.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { Key } from "selenium-webdriver";
import { launchChromium, launchFirefox, withWebKit } from "./engines.mjs";
import { settle } from "./wait.mjs";

const [htmlFile, desktopProgram] = process.argv.slice(2).map((p) => path.resolve(p));
const ephemProgram = path.join(path.dirname(desktopProgram), "umbrograf-ephem");
const url = "file://" + htmlFile;
// The page in the texts as written (C), whatever the browser's language: the pictures and the
// lines are compared with the desktop's and with today's texts.
const inC = (query = "") => url + (query ? query + "&" : "?") + "lang=C";
const engines = (process.env.ENGINES || "chromium,firefox,webkit").split(",");
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "umbrograf-web-"));
const figures = [];
let failures = 0;
function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) failures++;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Pixels of a 24-bit bottom-up .bmp as 0xRRGGBB numbers, row by row from the top.
function readBmp24(b, what) {
  const offset = b.readUInt32LE(10), width = b.readInt32LE(18), height = b.readInt32LE(22);
  if (b.toString("latin1", 0, 2) !== "BM" || b.readUInt16LE(28) !== 24) throw new Error(what + ": not a 24-bit bitmap");
  const rowBytes = Math.ceil((width * 3) / 4) * 4, pixels = new Uint32Array(width * height);
  for (let y = 0; y < height; y++) {
    const row = offset + (height - 1 - y) * rowBytes;
    for (let x = 0; x < width; x++) pixels[y * width + x] = b[row + 3 * x + 2] << 16 | b[row + 3 * x + 1] << 8 | b[row + 3 * x];
  }
  return { width, height, pixels };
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

// The desktop's picture of a run with the given presets and keys, at the given size.
function desktopPicture(name, options, width, height) {
  const file = path.join(work, name + ".bmp");
  execFileSync(desktopProgram, [...options, "--render", file, "--size", `${width}x${height}`],
               { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, cwd: work });
  return readBmp24(fs.readFileSync(file), file);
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

// The one known difference: a segment of the northern meridian in one column below the top
// of the zenith circle, shown in the meridian's blue on the canvas where the desktop shows
// the sky. Every other pixel must agree.
const KnownDifference = { web: 0x0000a0, desktop: 0x0086ff, longest: 32 };
function differingFromDesktop(web, desktop) {
  if (web.width !== desktop.width || web.height !== desktop.height) return { unexplained: Infinity, known: 0 };
  const segment = [];
  let unexplained = 0;
  for (let i = 0; i < web.pixels.length; i++) {
    if (web.pixels[i] === desktop.pixels[i]) continue;
    const x = i % web.width, y = Math.floor(i / web.width);
    if (web.pixels[i] === KnownDifference.web && desktop.pixels[i] === KnownDifference.desktop) {
      segment.push({ x, y });
      continue;
    }
    if (unexplained < 40 && process.env.SHOW_DIFF) console.log(`  (${x}, ${y}): ${web.pixels[i].toString(16)} vs ${desktop.pixels[i].toString(16)}`);
    unexplained++;
  }
  // The segment must be one unbroken run of one column, no longer than a meridian segment.
  const oneRun = segment.every((p, k) => p.x === segment[0].x && (k === 0 || p.y === segment[k - 1].y + 1));
  if (!oneRun || segment.length > KnownDifference.longest) unexplained += segment.length;
  return { unexplained, known: oneRun ? segment.length : 0 };
}

// The canvas against the desktop's picture of the same presets and keys at the canvas's size,
// once the canvas shows it (the last step is drawn on the loop's next frame); the last canvas
// read when it never does.
async function compareWithDesktop(d, name, options) {
  let web = await canvasPixels(d);
  const desktop = desktopPicture(name, options, web.width, web.height);
  let differing = differingFromDesktop(web, desktop);
  if (differing.unexplained > 0) {
    await settle(async () => {
      web = await canvasPixels(d);
      differing = differingFromDesktop(web, desktop);
      return differing.unexplained;
    }, (unexplained) => unexplained === 0);
  }
  if (differing.unexplained > 0 && process.env.SHOW_DIFF) {
    writeBmp24(path.join(process.env.SHOW_DIFF, name + "_web.bmp"), web);
    writeBmp24(path.join(process.env.SHOW_DIFF, name + "_desktop.bmp"), desktop);
  }
  check(differing.unexplained === 0,
        `${name}: the ${web.width}x${web.height} canvas is the desktop's picture ` +
        `(${differing.unexplained} pixels differ, ${differing.known} in the known meridian segment)`);
  return web;
}

// ---- One interface to both drivers ---------------------------------------------------------
// eval(fn, arg) runs fn(arg) in the page; waitFor(fn, arg) until it returns true.
function puppeteerDriver(page) {
  return {
    page,
    goto: (address) => page.goto(address),
    eval: (fn, arg) => page.evaluate(fn, arg),
    waitFor: (fn, arg, timeout = 20000) => page.waitForFunction(fn, { timeout, polling: 20 }, arg),
    press: (key) => page.keyboard.press(key),
    type: (text) => page.keyboard.type(text),
    controlC: async () => {
      await page.keyboard.down("Control");
      await page.keyboard.press("c");
      await page.keyboard.up("Control");
    },
  };
}
function seleniumDriver(driver) {
  const keys = { Enter: Key.ENTER, Escape: Key.ESCAPE, " ": Key.SPACE, Tab: Key.TAB };
  const d = {
    goto: (address) => driver.get(address),
    eval: (fn, arg) => driver.executeScript(`return (${fn.toString()})(arguments[0]);`, arg),
    waitFor: async (fn, arg, timeout = 20000) => {
      for (const start = Date.now(); !(await d.eval(fn, arg)); await sleep(20)) {
        if (Date.now() - start > timeout) throw new Error("waited in vain for " + fn.toString());
      }
    },
    press: (key) => driver.actions().sendKeys(keys[key] ?? key).perform(),
    type: (text) => driver.actions().sendKeys(text).perform(),
    controlC: () => driver.actions().keyDown(Key.CONTROL).sendKeys("c").keyUp(Key.CONTROL).perform(),
  };
  return d;
}

async function canvasPixels(d) {
  const data = await d.eval(() => {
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
const same = (a, b) => differingPixels(a, b) === 0;
// The canvas once it differs from `from` (a step is drawn on the loop's next frame); the last
// one read when it never does.
const changedFrom = (d, from) => settle(() => canvasPixels(d), (now) => !same(from, now));

// The last file the page handed over: a 24-bit bitmap of the canvas from the capture's top.
async function checkSavedPicture(d, name, web) {
  await d.waitFor((n) => window.umbrograf.downloads.includes(n), name);
  const bytes = Buffer.from(await d.eval(() => {
    let s = "";
    for (const b of window.umbrograf.lastDownload) s += String.fromCharCode(b);
    return btoa(s);
  }), "base64");
  const bmp = readBmp24(bytes, name), top = web.height - bmp.height;
  let equal = bmp.width === web.width && top >= 0;
  for (let i = 0; equal && i < bmp.pixels.length; i++) equal = bmp.pixels[i] === web.pixels[top * web.width + i];
  check(equal, `${name} is a 24-bit bitmap of the canvas (${bmp.width}x${bmp.height})`);
}

const prompts = (d) => d.eval(() => window.umbrograf.prompts.length);
const promptShown = (n) => window.umbrograf.prompts.length >= n && document.getElementById("eingabe").open;
// Waits for the next prompt (the count of prompts asked reaching `count`), then answers.
async function answer(d, count, text) {
  await d.waitFor(promptShown, count);
  if (text !== null) await d.type(text);
  await d.press("Enter");
}
// After the last answer: the prompt closed and the program ticking again.
async function dialogueDone(d) {
  await d.waitFor(() => !document.getElementById("eingabe").open);
  const ticks = await d.eval(() => window.umbrograf.ticks);
  await d.waitFor((t) => window.umbrograf.ticks > t + 3, ticks);
}
// Waits until the queued keys have been read and the canvas shown (three ticks later it has
// been, at least once a frame).
async function settled(d) {
  const ticks = await d.eval(() => window.umbrograf.ticks);
  await d.waitFor((t) => window.umbrograf.pendingKeys === 0 && window.umbrograf.ticks > t + 3, ticks);
}
async function press(d, keys) {
  for (const key of keys) {
    await d.press(key);
    await settled(d);
  }
}
const message = (d) => d.eval(() => document.getElementById("meldung").textContent);
// The bar's message once it includes `words` (the caption follows the tick that changed it);
// the last one read when it never does.
const messageWith = (d, words) => settle(() => message(d), (m) => m.includes(words));
// Lets the program run `count` more timer ticks: a time span in the program's own pace, the
// same on a busy machine, where a fixed span of wall-clock time may see no tick at all.
async function ticksPass(d, count) {
  const ticks = await d.eval(() => window.umbrograf.ticks);
  await d.waitFor((until) => window.umbrograf.ticks >= until, ticks + count);
}
const ClassicTicksPerSecond = 64;  // the pace of the speed control's default
const ended = (d) => d.waitFor(() => window.umbrograf.endStatus !== null && getComputedStyle(document.getElementById("ended")).display !== "none");

// In every engine: the dialogue with defaults (on the date the tests pass, as the date
// offered is today's), six steps, the canvas against the desktop, a saved picture, the end.
// Returns the time from opening the page to the first question.
const TestDate = ["--year", "2015", "--month", "2", "--day", "23"];
async function commonRun(d, engine) {
  await d.goto(inC("?year=2015&month=2&day=23"));
  await d.waitFor(promptShown, 1);
  const firstQuestionMs = await d.eval(() => window.umbrograf.firstPromptMs);
  for (let n = 1; n <= 9; n++) await answer(d, n, null);
  await dialogueDone(d);
  const focused = await settle(() => d.eval(() => document.activeElement.id), (id) => id === "screen");
  check(focused === "screen", `${engine}: the picture has the focus after the dialogue (${focused})`);
  const keys = ["a", " ", " ", " ", " ", " ", " "];
  await press(d, keys);
  const web = await compareWithDesktop(d, engine + "_defaults", [...TestDate, "--keys", keys.join("")]);
  await press(d, ["s"]);
  await checkSavedPicture(d, "umbrograf01.bmp", web);
  const named = await messageWith(d, "umbrograf01.bmp gespeichert");
  check(named.includes("umbrograf01.bmp gespeichert"), `${engine}: the bar names the saved file (${named})`);
  await checkDayBox(d, engine);
  await d.controlC();
  await ended(d);
  check(await d.eval(() => document.getElementById("ended-text").textContent) === "Programm beendet",
        `${engine}: Ctrl+C: "Programm beendet"`);
  return firstQuestionMs;
}

// The day box ("t"): the live region reads it when it is shown, and its times are those of
// umbrograf-ephem --events for the picture's place, date and clock (the defaults: Wien of the
// program's table, 48.2 N 16 deg 22' E, shown as 16.4; 2015-02-23, UT+1), each rounded from
// its whole second to the minute as the box rounds; "t" again takes the box away and leaves the picture as it was.
async function checkDayBox(d, engine) {
  const before = await canvasPixels(d);
  await press(d, ["t"]);
  const spoken = await settle(() => d.eval(() => document.getElementById("ansage").textContent),
                              (s) => s.includes("Civil dusk:"));
  const [head, row] = execFileSync(ephemProgram, ["--events", "--csv", "--date", "2015-02-23", "--lat", "48.2",
                                                  "--lon", String(16 + 22 / 60), "--zone", "1"], { encoding: "utf8" }).trim().split("\n");
  const cells = row.split(","), events = Object.fromEntries(head.split(",").map((name, i) => [name, cells[i]]));
  const toMinute = (cell) => {
    const [h, m, s] = cell.split(":").map(Number), t = Math.min(Math.floor((h * 3600 + m * 60 + s + 30) / 60), 1439);
    return String(Math.floor(t / 60)).padStart(2, "0") + ":" + String(t % 60).padStart(2, "0");
  };
  for (const [label, column] of [["Sunrise", "sunrise"], ["True noon", "noon"], ["Sunset", "sunset"],
                                 ["Day length", "day_length"], ["Civil dawn", "civil_dawn"], ["Civil dusk", "civil_dusk"]]) {
    const said = (spoken.match(new RegExp(label + ": *([0-9]{2}:[0-9]{2})")) || [])[1];
    check(said === toMinute(events[column]), `${engine}: the live region reads the day box's ${label} ${said}, umbrograf-ephem's ${events[column]}`);
  }
  const shown = await canvasPixels(d);
  check(!same(before, shown), `${engine}: "t" shows the day box over the picture`);
  await press(d, ["t"]);
  check(same(before, await changedFrom(d, shown)), `${engine}: "t" again takes the box away, the picture as before`);
}

// ---- Chromium: keyboard, focus, screen reader, bad answers, pace ---------------------------
async function axeViolations(d) {
  await d.page.addScriptTag({ path: axePath });
  return d.eval(async () => {
    const result = await axe.run(document, { runOnly: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] });
    return result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`);
  });
}

async function chromiumKeyboardRun(browser) {
  const page = await browser.newPage();
  page.on("pageerror", (e) => { console.log("page error: " + e.message); failures++; });
  await page.setViewport({ width: 1024, height: 640 });
  const d = puppeteerDriver(page);
  // One-minute steps: the continuous run lasts long enough (some 900 steps to the end of the
  // local day) to be read out several times, and steps remain for the input timings after it.
  await d.goto(inC("?interval=1"));
  await d.waitFor(promptShown, 1);
  check(await page.$eval("#eingabe-title", (e) => e.textContent) === "Eingabe", "the prompt is titled \"Eingabe\"");
  check(await page.$eval("#eingabe-abbruch", (e) => e.title) === "Abbruch des Programmes", "\"Abbruch\" has its tooltip");
  check(await page.$eval("#eingabe-label", (e) => e.control && e.control.id === "eingabe-edit" && e.textContent !== ""),
        "the field is labelled with its question");
  // As written (C) the questions are English and the page's own words German: each says so.
  const languages = await page.evaluate(() => [document.documentElement.lang, document.getElementById("eingabe-title").lang]);
  check(languages[0] === "en" && languages[1] === "de",
        `the page declares its language, that of its questions; its German words say theirs (${languages})`);
  check(!(await page.evaluate(() => { const c = document.getElementById("screen"), x = c.getContext("2d").getImageData(0, 0, c.width, c.height).data; return x.every((v) => v === 255); })),
        "the introduction stands behind the first question");
  for (let n = 1; n <= 9; n++) await answer(d, n, null);
  await dialogueDone(d);
  const classicPace = await settle(() => page.$eval("#tempo", (e) => e.getAttribute("aria-valuetext")), (t) => t === "64 Schritte/s");
  check(classicPace === "64 Schritte/s", `1-minute steps run at the classic pace before any choice: ${classicPace}`);
  let violations = await axeViolations(d);
  check(violations.length === 0, "axe after the dialogue: no WCAG 2.1 A/AA violation " + violations.join("; "));

  // Keys act on the focused picture only; Tab walks through every button of the bar, and
  // Enter presses the focused one.
  const before = await canvasPixels(d);
  const buttons = await page.$$eval("#bar button, #bar input", (list) => list.map((e) => e.id));
  const reached = [];
  for (let i = 0; i < buttons.length; i++) {
    await page.keyboard.press("Tab");
    reached.push(await page.evaluate(() => document.activeElement.id));
  }
  check(JSON.stringify(reached) === JSON.stringify(buttons), `Tab reaches every button: ${reached.join(", ")}`);
  await page.focus("#lauf");
  await press(d, ["x"]);
  check(same(before, await canvasPixels(d)), "a key on a button is no step");
  await page.focus("#schritt");
  await press(d, ["Enter"]);
  const stepped = await changedFrom(d, before);
  check(!same(before, stepped), "Enter on the step button steps");
  await page.focus("#screen");
  await press(d, ["x"]);
  check(!same(stepped, await changedFrom(d, stepped)), "a key on the focused picture steps");

  // The live region reads the status lines of the step shown, at most once a second: the
  // wait covers that second.
  await press(d, [" "]);
  await d.waitFor(() => document.getElementById("ansage").textContent !== "" &&
                        document.getElementById("ansage").textContent.includes(
                          (() => { const p = Module._umbro_web_status(); let s = ""; for (let i = p; HEAPU8[i]; ++i) s += String.fromCharCode(HEAPU8[i]); return s; })().replace(/\s+/g, " ").trim()));
  const spoken = await page.$eval("#ansage", (e) => e.textContent);
  check(/AZ: *-?[0-9.]+°, ALT: *-?[0-9.]+°/.test(spoken) && /lat: .*long:/.test(spoken), `the live region reads the status lines: "${spoken}"`);

  // "p" holds the picture; any key goes on. "e" runs continuously: the picture moves
  // alone; the live region is read no more than once a second; axe during the run.
  await press(d, ["p"]);
  const paused = await canvasPixels(d);
  await ticksPass(d, ClassicTicksPerSecond / 2);
  check(same(paused, await canvasPixels(d)), "\"p\": the picture holds still");
  const pauseShown = await messageWith(d, "Pausenanfang");
  check(pauseShown.includes("Pausenanfang"), `the bar shows the caption's message (${pauseShown})`);
  await press(d, [" ", "e"]);
  const running = await canvasPixels(d);
  await page.evaluate(() => {
    window.spokenAt = [];
    new MutationObserver(() => window.spokenAt.push(performance.now()))
      .observe(document.getElementById("ansage"), { childList: true, characterData: true, subtree: true });
  });
  // Three readings (two gaps between them) and a moved picture.
  await settle(() => page.evaluate(() => window.spokenAt.length), (n) => n >= 3);
  check(!same(running, await changedFrom(d, running)), "\"e\": the picture moves without keys");
  const spokenAt = await page.evaluate(() => window.spokenAt);
  const gaps = spokenAt.slice(1).map((t, i) => t - spokenAt[i]);
  check(spokenAt.length >= 2 && Math.min(...gaps) >= 990,
        `the continuous run is read out, at most once a second (${spokenAt.length} times, gaps ${gaps.map((g) => g.toFixed(0))} ms)`);
  violations = await axeViolations(d);
  check(violations.length === 0, "axe during the run: no WCAG 2.1 A/AA violation " + violations.join("; "));
  await press(d, ["e"]);

  // A tap's step and a key's step reach the screen alike: ms from the input to the picture.
  const latency = {};
  await page.evaluate(() => {
    for (const type of ["keydown", "touchend"]) document.addEventListener(type, () => { window.inputAt = performance.now(); }, true);
  });
  const emulation = await page.createCDPSession();
  for (const [how, act] of [["key", () => page.keyboard.press(" ")], ["tap", null]]) {
    if (how === "tap") {  // touch emulation without a new viewport, which would reload the page
      await emulation.send("Emulation.setTouchEmulationEnabled", { enabled: true });
      await page.evaluate(() => document.getElementById("screen").focus());
    }
    const times = [];
    for (let i = 0; i < 5; i++) {
      const shown = await page.evaluate(() => window.umbrograf.shown);
      if (act) await act(); else await page.touchscreen.tap(300, 300);
      await page.waitForFunction((s) => window.umbrograf.shown > s, { timeout: 5000, polling: 5 }, shown);
      times.push(await page.evaluate(() => window.umbrograf.shownAtMs - window.inputAt));
      await sleep(100);  // spacing between the measured inputs, not a wait for a result
    }
    latency[how] = times.sort((a, b) => a - b)[2];
  }
  figures.push(`chromium input to picture (median of 5): key ${latency.key.toFixed(1)} ms, tap ${latency.tap.toFixed(1)} ms`);
  // A keyboard and mouse page again: the pages loaded next would take the touch screen as
  // their main pointer and write their texts in touch words.
  await emulation.send("Emulation.setTouchEmulationEnabled", { enabled: false });

  // Esc: the dialogue again; Esc in a prompt ends the program.
  const asked = await prompts(d);
  await page.focus("#screen");
  await page.keyboard.press("Escape");  // the tick that reads it waits in the first prompt
  await d.waitFor((n) => window.umbrograf.prompts.length > n && document.getElementById("eingabe").open, asked);
  const again = await page.evaluate((n) => ({ prompt: window.umbrograf.prompts[n], count: window.umbrograf.prompts.length,
                                               offered: document.getElementById("eingabe-edit").value }), asked);
  check(again.count === asked + 1 && again.prompt === "Name of the city of observation (e.g. Essen, Wien)" &&
        again.offered === "Wien", `Esc asks the questions again, from the place on, with the previous answer (${again.prompt}: ${again.offered})`);
  await page.keyboard.press("Escape");  // Esc in a prompt ends the program
  await ended(d);
  check(await page.$eval("#ended", (e) => getComputedStyle(e).display !== "none"), "Esc in a prompt: \"Programm beendet\"");

  // A custom place with bad answers first: each is rejected and asked again; the picture
  // equals the desktop's with the accepted answers as presets. A preset from the address
  // (?interval=...) is the default of its question.
  await d.goto(inC("?interval=20"));
  let n = 0;
  await answer(d, ++n, null);          // small picture: n
  await answer(d, ++n, "Schulhof");
  await answer(d, ++n, "47,07");       // a comma is a decimal point
  await answer(d, ++n, "15.44");
  await answer(d, ++n, "Juni");        // rejected: asked again
  await answer(d, ++n, "6");
  await answer(d, ++n, "21");
  await answer(d, ++n, "1,3");         // rejected: not a quarter hour
  await answer(d, ++n, "2");
  for (let i = 0; i < 4; i++) await answer(d, ++n, null);
  await dialogueDone(d);
  const texts = await page.evaluate(() => window.umbrograf.prompts);
  check(texts[4] === "Month" && texts[5] === "Month" && texts[7] === texts[8], "rejected answers are asked again");
  await press(d, [" ", " ", " "]);
  await compareWithDesktop(d, "custom", ["--city", "Schulhof", "--lat", "47,07", "--lon", "15.44", "--month", "6",
                                         "--day", "21", "--zone", "2", "--interval", "20", "--keys", "   "]);

  // Continuous run at full HD: steps a second at the classic pace, at the slowest speed of
  // the control (remembered for the next visit) and at ?tick-ms=1. Before any choice the
  // control offers the pace that runs one day of the chosen step in about ten seconds: 4
  // steps a second for 30-minute steps, the classic 64 for 1-minute steps.
  const rates = {};
  await page.setViewport({ width: 1920, height: 1080 });
  for (const [name, query, speed] of [["classic", "", 6], ["slowest", "", 0], ["remembered", "", null], ["tick-ms=1", "?tick-ms=1", null]]) {
    await d.goto(inC(query));
    for (let i = 1; i <= 9; i++) await answer(d, i, null);
    await dialogueDone(d);
    if (name === "classic") {
      const offered = await settle(() => page.$eval("#tempo", (e) => e.getAttribute("aria-valuetext")), (t) => t === "4 Schritte/s");
      check(offered === "4 Schritte/s", `before any choice, one day of 30-minute steps in about ten seconds: ${offered}`);
    }
    if (speed !== null) {
      await page.$eval("#tempo", (e, v) => { e.value = v; e.dispatchEvent(new Event("input")); }, speed);
    }
    await press(d, ["e"]);
    const t0 = await page.evaluate(() => performance.now()), s0 = await page.evaluate(() => window.umbrograf.ticks);
    await sleep(3000);  // the span the pace is measured over
    const t1 = await page.evaluate(() => performance.now()), s1 = await page.evaluate(() => window.umbrograf.ticks);
    rates[name] = ((s1 - s0) * 1000) / (t1 - t0);
    if (name === "remembered") await page.$eval("#tempo", (e) => { e.value = e.max; e.dispatchEvent(new Event("input")); });
  }
  // Paces as ratios of the same run (the times themselves are reported, not asserted).
  check(rates.slowest < rates.classic / 8 && rates.remembered < rates.classic / 8,
        `the speed control slows the run, remembered for the next visit (${rates.slowest.toFixed(2)}, ${rates.remembered.toFixed(2)} ticks/s)`);
  check(rates["tick-ms=1"] > rates.classic, `?tick-ms=1 still sets the pace (${rates["tick-ms=1"].toFixed(0)} ticks/s)`);
  figures.push(`continuous ticks/s at 1920x1080: classic ${rates.classic.toFixed(1)}, slowest ${rates.slowest.toFixed(2)}, tick-ms=1 ${rates["tick-ms=1"].toFixed(0)}`);
  await page.close();
}

// ---- Chromium without the newer ways to load the WebAssembly ------------------------------
// Engines without Uint8Array.fromBase64, DecompressionStream or WebAssembly.compileStreaming
// (older WebKit and Firefox) decode the page's base64 through a data: address or, where that
// is refused too, byte by byte, and inflate it in the page's own script; each way must reach
// the first question as the program's own.
async function loadingFallbacksRun(browser) {
  const cases = [
    ["as it is", []],
    ["without fromBase64 and compileStreaming", ["fromBase64", "compileStreaming"]],
    ["without DecompressionStream", ["DecompressionStream"]],
    ["without fromBase64, fetch and DecompressionStream", ["fromBase64", "fetch", "DecompressionStream"]],
  ];
  let expected = null;
  for (const [name, missing] of cases) {
    const page = await browser.newPage();
    page.on("pageerror", (e) => { console.log("page error: " + e.message); failures++; });
    await page.evaluateOnNewDocument((names) => {
      if (names.includes("fromBase64")) delete Uint8Array.fromBase64;
      if (names.includes("compileStreaming")) delete WebAssembly.compileStreaming;
      if (names.includes("DecompressionStream")) delete window.DecompressionStream;
      if (names.includes("fetch")) window.fetch = () => Promise.reject(new TypeError("no fetch here"));
    }, missing);
    const d = puppeteerDriver(page);
    await d.goto(inC());
    await d.waitFor(promptShown, 1);
    const first = await d.eval(() => window.umbrograf.prompts[0]);
    expected ??= first;
    check(typeof first === "string" && first.length > 0 && first === expected, `chromium ${name}: the first question (${first})`);
    await page.close();
  }
}

// ---- Chromium, touch only: taps and inserted text, no key events --------------------------
async function touchRun(browser, width, height) {
  const name = `touch ${width}x${height}`;
  const page = await browser.newPage();
  page.on("pageerror", (e) => { console.log("page error: " + e.message); failures++; });
  await page.setViewport({ width, height, hasTouch: true, isMobile: true });
  await page.evaluateOnNewDocument(() => {
    window.keyEvents = 0;
    document.addEventListener("keydown", () => window.keyEvents++, true);
    // Taps the page has taken: the click a tap on a control makes (the browser makes it after
    // the touch has ended), or the touch's end on the picture, which makes no click.
    window.tapsTaken = 0;
    document.addEventListener("click", () => window.tapsTaken++, true);
    document.addEventListener("touchend", (e) => { if (e.target.id === "screen") window.tapsTaken++; }, true);
    // Answers to a request for full screen: granted or refused.
    window.fullscreenAnswers = 0;
    for (const type of ["fullscreenchange", "fullscreenerror"]) document.addEventListener(type, () => window.fullscreenAnswers++);
  });
  const d = puppeteerDriver(page);
  // A tap on the middle of the element, once the page has taken it (a tap that loads the
  // page anew is waited for by the caller, on the new page).
  const tap = async (selector, reloads = false) => {
    const box = await page.$eval(selector, (e) => { const r = e.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
    const taken = await page.evaluate(() => window.tapsTaken);
    await page.touchscreen.tap(box.x, box.y);
    if (!reloads) await d.waitFor((n) => window.tapsTaken > n, taken);
  };
  // Answers by taps: the field, the text typed in (its selection replaced), OK.
  const answerByTaps = async (count, text) => {
    await d.waitFor(promptShown, count);
    if (text !== null) {
      await tap("#eingabe-edit");
      await page.evaluate(() => document.getElementById("eingabe-edit").select());
      await page.keyboard.sendCharacter(text);
    }
    await tap("#eingabe-ok");
  };
  const tapAndSettle = async (selector) => { await tap(selector); await settled(d); };
  // Zone 2: the day's end falls within the run (the local clock reaches 24 h at 22 h UT).
  await d.goto(inC("?zone=2"));
  let n = 0;
  await answerByTaps(++n, null);
  await answerByTaps(++n, "Schulhof");
  await d.waitFor(promptShown, n + 1);  // the latitude's question, a number
  check(await page.$eval("#eingabe-edit", (e) => e.inputMode) === "decimal" && await page.$eval("#eingabe-vorzeichen", (e) => !e.hidden),
        `${name}: a number asks for the decimal keypad, with a sign button`);
  await answerByTaps(++n, "47,07");
  await answerByTaps(++n, "15.44");
  while (n < 11) await answerByTaps(++n, null);
  await dialogueDone(d);
  const layout = await page.evaluate(() => {
    const bar = document.getElementById("bar").getBoundingClientRect(), c = document.getElementById("screen");
    const small = [...document.querySelectorAll("#bar button, #tempo")].filter((b) => { const r = b.getBoundingClientRect(); return r.width < 44 || r.height < 44; });
    return { inside: bar.bottom <= innerHeight && bar.right <= innerWidth, canvas: [c.width, c.height],
             area: [document.getElementById("area").clientWidth, document.getElementById("area").clientHeight], small: small.map((b) => b.id) };
  });
  check(layout.inside && layout.small.length === 0, `${name}: the bar is inside the window, every target at least 44x44 px ${layout.small}`);
  check(layout.canvas[0] === layout.area[0] && layout.canvas[1] === layout.area[1], `${name}: the picture is the window less the bar (${layout.canvas})`);
  for (let i = 0; i < 3; i++) await tapAndSettle("#screen");
  // The page on a touch screen words its texts for taps: the desktop's picture with --touch y.
  const presets = ["--city", "Schulhof", "--lat", "47,07", "--lon", "15.44", "--zone", "2", "--touch", "y"];
  const web = await compareWithDesktop(d, `touch_${width}x${height}`, [...presets, "--keys", "   "]);

  // Every button.
  await tapAndSettle("#bahn");
  check(!same(web, await changedFrom(d, web)), `${name}: the path button draws the Sun's path`);
  await tapAndSettle("#bahn");  // off again
  const saved = await canvasPixels(d);
  await tapAndSettle("#sichern");
  await checkSavedPicture(d, "umbrograf01.bmp", saved);
  const named = await messageWith(d, "umbrograf01.bmp gespeichert");
  check(named.includes("umbrograf01.bmp gespeichert"), `${name}: the bar names the saved file (${named})`);
  await tapAndSettle("#pause");
  const paused = await canvasPixels(d);
  const pauseShown = await messageWith(d, "Pausenanfang");
  await ticksPass(d, ClassicTicksPerSecond / 4);
  check(same(paused, await canvasPixels(d)) && pauseShown.includes("Pausenanfang"), `${name}: pause holds the picture (${pauseShown})`);
  await tapAndSettle("#schritt");
  await tapAndSettle("#lauf");
  const running = await canvasPixels(d);
  await d.waitFor(() => document.getElementById("meldung").textContent.includes("Tagesende"), null, 30000);
  check(!same(running, await canvasPixels(d)) && (await message(d)).includes("Tagesende"),
        `${name}: the run button runs on to the end of the day, shown in the bar`);
  await tap("#hilfe-knopf");
  check(await page.$eval("#hilfe", (e) => e.open && e.querySelectorAll("tbody tr").length >= 8), `${name}: help lists the keys`);
  await tap("#hilfe-zu");
  check(await page.$eval("#hilfe", (e) => !e.open), `${name}: help closes`);
  // Headless, the request for full screen may be refused; it must do no harm. Granted, it is
  // left again by the same button.
  const fullscreenAnswers = await page.evaluate(() => window.fullscreenAnswers);
  await tap("#vollbild");
  await d.waitFor((n) => window.fullscreenAnswers > n, fullscreenAnswers);
  if (await page.evaluate(() => !!document.fullscreenElement)) {
    await tap("#vollbild");
    await d.waitFor(() => !document.fullscreenElement);
  }
  const asked = await prompts(d);
  await tap("#neu");
  await answerByTaps(asked + 1, null);
  check((await page.evaluate((k) => window.umbrograf.prompts[k], asked)).startsWith("Name of the city"),
        `${name}: new questions by the button`);
  for (let k = 2; k <= n - 1; k++) await answerByTaps(asked + k, null);  // as before, less "small picture"
  await dialogueDone(d);
  await tap("#ende");
  await ended(d);
  check(await page.evaluate(() => window.umbrograf.endStatus) === 0, `${name}: the end button ends the program`);
  check(await page.evaluate(() => window.keyEvents) === 0, `${name}: no key events at all`);
  // "Neu starten" asks again, offering the previous answers.
  await Promise.all([page.waitForNavigation(), tap("#restart", true)]);
  await answerByTaps(1, null);
  await d.waitFor(promptShown, 2);
  check(await page.$eval("#eingabe-edit", (e) => e.value) === "Schulhof", `${name}: "Neu starten" offers the previous answers`);
  await page.close();
}

// ---- The engines -----------------------------------------------------------------------------
try {
  if (engines.includes("chromium")) {
    const browser = await launchChromium(work);
    try {
      const page = await browser.newPage();
      await page.setViewport({ width: 1024, height: 640 });
      figures.push(`chromium first question ${(await commonRun(puppeteerDriver(page), "chromium")).toFixed(0)} ms`);
      await page.close();
      await chromiumKeyboardRun(browser);
      await touchRun(browser, 390, 844);
      await touchRun(browser, 1180, 820);
      await loadingFallbacksRun(browser);
    } finally {
      await browser.close();
    }
  }
  if (engines.includes("firefox")) {
    const browser = await launchFirefox(work);
    try {
      const page = await browser.newPage();
      await page.setViewport({ width: 1024, height: 640 });
      figures.push(`firefox first question ${(await commonRun(puppeteerDriver(page), "firefox")).toFixed(0)} ms`);
    } finally {
      await browser.close();
    }
  }
  if (engines.includes("webkit")) {
    await withWebKit(async (driver) => {
      // A window whose picture is 1024 x 509, as in the other engines: at some heights the
      // meridian lies on a half pixel, where binary128 and x87 round to neighbouring columns.
      await driver.manage().window().setRect({ width: 1024, height: 678 });
      figures.push(`webkit first question ${(await commonRun(seleniumDriver(driver), "webkit")).toFixed(0)} ms`);
    });
  }
  figures.push(`file ${(fs.statSync(htmlFile).size / 1048576).toFixed(2)} MB`);
  console.log("figures: " + figures.join("; "));
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
