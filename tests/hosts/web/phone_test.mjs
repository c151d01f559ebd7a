// The browser program on a phone held upright (390 x 844, touch only), in Chromium and
// Firefox: the introduction behind the first question is wrapped within the screen down to
// its last line, the questions are answered by taps, the run button runs to the end of the
// day, and then the picture's bottom shows the message whole on its own line and the bar
// says it in touch words naming the bar's own button; the zoom button enlarges the status
// texts. On a smaller phone (360 x 640) the introduction is longer than the picture: swipes
// move it page by page to its last line and back, every view a slice of the whole page as a
// taller screen shows it, no row left out, the question window below the picture so that the
// hint line stays in sight. No key event at all.
// Chromium's touch is puppeteer's; Firefox's the WebDriver BiDi touch actions with the
// touch events and a coarse pointer switched on in its preferences. WebKit is probed: its
// driver here delivers a touch action as mouse events, so the test says loudly that it did
// not run there and ends with status 77 when nothing else failed.
// Usage: node phone_test.mjs HTML_FILE
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium, launchFirefox, withWebKit } from "./engines.mjs";
import { settle } from "./wait.mjs";

const htmlFile = path.resolve(process.argv[2]);
let failures = 0, engine = "";
function check(condition, what) {
  console.log((condition ? "ok     " : "FAILED ") + engine + ": " + what);
  if (!condition) failures++;
}
const Black = 0x000000, KeyPromptRed = 0xfc2828, Sky = 0x0086ff, Meridian = 0x0000a0;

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
  return { width: data.width, height: data.height, at: (x, y) => pixels[y * data.width + x] };
}
// Runs of rows from..to-1 holding the colour (lines of text): their heights, and the
// rightmost column and lowest row the colour reaches.
function rowRuns(p, from, to, colour) {
  const runs = [];
  let before = false, rightmost = -1, lowest = -1;
  for (let y = from; y < to; y++) {
    let has = false;
    for (let x = 0; x < p.width; x++) {
      if (p.at(x, y) !== colour) continue;
      has = true;
      rightmost = Math.max(rightmost, x);
      lowest = y;
    }
    if (has && !before) runs.push(0);
    if (has) runs[runs.length - 1]++;
    before = has;
  }
  return { runs, rightmost, lowest };
}
function bandBottom(p) {
  let y = 0;
  while (y < p.height && p.at(p.width >> 1, y) !== Sky && p.at(p.width >> 1, y) !== Meridian) y++;
  return y;
}

// A finger on the page: taps and upward or downward swipes at page coordinates.
function fingerOf(name, page) {
  if (name === "chromium") {
    return {
      tap: (x, y) => page.touchscreen.tap(x, y),
      swipe: async (x, from, to) => {
        const touch = await page.touchscreen.touchStart(x, from);
        for (let i = 1; i <= 4; i++) await touch.move(x, from + (to - from) * i / 4);
        await touch.end();
      },
    };
  }
  // Firefox: BiDi touch actions of our own (puppeteer's give an altitude without an azimuth,
  // which Firefox refuses).
  const act = (moves) => page.mainFrame().browsingContext.performActions([{
    type: "pointer", id: "finger", parameters: { pointerType: "touch" }, actions: moves }]);
  const at = (x, y) => ({ type: "pointerMove", x: Math.round(x), y: Math.round(y) });
  return {
    tap: (x, y) => act([at(x, y), { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }]),
    swipe: (x, from, to) => act([at(x, from), { type: "pointerDown", button: 0 },
                                 ...[1, 2, 3, 4].map((i) => at(x, from + (to - from) * i / 4)), { type: "pointerUp", button: 0 }]),
  };
}
const TouchPrefs = { "dom.w3c_touch_events.enabled": 1, "dom.w3c_touch_events.legacy_apis.enabled": true,
                     "dom.maxtouchpoints.testing.value": 5, "ui.primaryPointerCapabilities": 1 };
const promptShown = (n) => window.umbrograf.prompts.length >= n && document.getElementById("eingabe").open;

// The page's rows as strings, for comparing slices.
const rowsOf = (p, from, to) => Array.from({ length: to - from }, (_, k) => {
  let s = "";
  for (let x = 0; x < p.width; x++) s += p.at(x, from + k).toString(36) + ",";
  return s;
});
// The hint's band begins at a black rule across the whole width: the lowest such row, or -1.
function hintRule(p) {
  for (let y = p.height - 1; y >= 0; y--) {
    let rule = true;
    for (let x = 0; x < p.width && rule; x++) rule = p.at(x, y) === Black;
    if (rule) return y;
  }
  return -1;
}
function sliceAt(shown, whole) {
  for (let s = 0; s + shown.length <= whole.length; s++) {
    let same = true;
    for (let k = 0; k < shown.length && same; k++) same = shown[k] === whole[s + k];
    if (same) return s;
  }
  return -1;
}

// The introduction at 360 x 640, longer than the picture there, swiped to its end and back.
async function introScrolls(name, browser) {
  const open = async (height) => {
    const page = await browser.newPage();
    page.on("pageerror", (e) => { console.log("page error: " + e.message); failures++; });
    await page.setViewport({ width: 360, height, hasTouch: true, isMobile: true });
    await page.evaluateOnNewDocument(() => {
      window.keyEvents = 0;
      document.addEventListener("keydown", () => window.keyEvents++, true);
    });
    await page.goto("file://" + htmlFile + "?lang=de");
    await page.waitForFunction(promptShown, { timeout: 30000, polling: 20 }, 1);
    return page;
  };
  // The whole page, as a screen tall enough shows it: the classic page without a hint.
  const tall = await open(1600);
  const whole = await canvasPixels(tall);
  await tall.close();
  const wholeRows = rowsOf(whole, 0, whole.height);
  const lastText = rowRuns(whole, 0, whole.height, Black).lowest;
  check(hintRule(whole) < 0 && lastText > 0 && lastText < whole.height - 100,
        `a 360x${whole.height} picture holds the whole introduction (its last line ends at row ${lastText})`);

  const page = await open(640);
  const finger = fingerOf(name, page);
  const first = await canvasPixels(page);
  const rule = hintRule(first);
  check(rule > 0 && rule < first.height && lastText >= rule,
        `at 360x640 the ${first.width}x${first.height} picture is shorter than the introduction: a hint line from row ${rule}`);
  if (rule <= 0) return;
  check(sliceAt(rowsOf(first, 0, rule), wholeRows) === 0, "the first page is the introduction's beginning");
  const sight = await page.evaluate(() => ({ question: document.getElementById("eingabe").getBoundingClientRect().top,
                                             picture: document.getElementById("screen").getBoundingClientRect().bottom }));
  check(sight.question >= sight.picture, `the question window leaves the picture and its hint line in sight (its top at ${sight.question}, ` +
        `the picture's bottom at ${sight.picture})`);
  // Swipes up on the picture above the question, until the page stops moving.
  const swipeX = first.width / 2, swipeFrom = 180, swipeTo = 20;
  const where = await page.evaluate((x, y) => document.elementFromPoint(x, y)?.id, swipeX, swipeFrom);
  check(where === "eingabe", `the swipes land on the picture around the question (${where})`);
  let seenTo = rule, views = 0, moved = true, view = first;
  while (moved && views < 30) {
    const shown = await page.evaluate(() => window.umbrograf.shown);
    await finger.swipe(swipeX, swipeFrom, swipeTo);
    moved = (await settle(() => page.evaluate(() => window.umbrograf.shown), (n) => n > shown, 1500)) > shown;
    if (!moved) break;
    view = await settle(() => canvasPixels(page), (p) => sliceAt(rowsOf(p, 0, rule), wholeRows) >= 0, 2000);
    const at = sliceAt(rowsOf(view, 0, rule), wholeRows);
    views++;
    if (at < 0 || at > seenTo) {
      check(false, `view ${views} is a slice of the introduction following the last (at row ${at}, seen to ${seenTo})`);
      break;
    }
    seenTo = at + rule;
  }
  check(seenTo > lastText, `${views} swipes reach the introduction's last line (rows to ${seenTo}, its last row ${lastText})`);
  check(rowsOf(view, rule, view.height).join() !== rowsOf(first, rule, first.height).join(), "the hint says the end is reached");
  // Back to the beginning by swipes down.
  for (let i = 0; i < 30; i++) {
    const shown = await page.evaluate(() => window.umbrograf.shown);
    await finger.swipe(swipeX, swipeTo, swipeFrom);
    if ((await settle(() => page.evaluate(() => window.umbrograf.shown), (n) => n > shown, 1500)) === shown) break;
  }
  const again = await canvasPixels(page);
  check(rowsOf(again, 0, again.height).join() === rowsOf(first, 0, first.height).join(), "swiped back, the first page as it was shown");
  check(await page.evaluate(() => window.keyEvents) === 0, "no key events while swiping");
  await page.close();
}

// The lesson at 390 x 844 by taps only.
async function lesson(name, browser) {
  const page = await browser.newPage();
  page.on("pageerror", (e) => { console.log("page error: " + e.message); failures++; });
  await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
  await page.evaluateOnNewDocument(() => {
    window.keyEvents = 0;
    document.addEventListener("keydown", () => window.keyEvents++, true);
    window.tapsTaken = 0;
    document.addEventListener("click", () => window.tapsTaken++, true);
    document.addEventListener("touchend", (e) => { if (e.target.id === "screen") window.tapsTaken++; }, true);
  });
  const finger = fingerOf(name, page);
  const tap = async (selector) => {
    const box = await page.$eval(selector, (e) => { const r = e.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
    const taken = await page.evaluate(() => window.tapsTaken);
    await finger.tap(box.x, box.y);
    await page.waitForFunction((n) => window.tapsTaken > n, { timeout: 20000, polling: 20 }, taken);
  };
  await page.goto("file://" + htmlFile + "?lang=de");
  await page.waitForFunction(promptShown, { timeout: 30000, polling: 20 }, 1);

  // The introduction, drawn behind the first question.
  const intro = await canvasPixels(page);
  const text = rowRuns(intro, 0, intro.height, Black);
  check(text.runs.length >= 12 && text.rightmost < intro.width - 1 && text.lowest < intro.height - 1,
        `the introduction wraps within the ${intro.width}x${intro.height} picture: ${text.runs.length} lines, ` +
        `rightmost column ${text.rightmost}, last line ending at row ${text.lowest}`);

  // The nine questions answered with their offers, by taps on OK.
  for (let n = 1; n <= 9; n++) {
    await page.waitForFunction(promptShown, { timeout: 20000, polling: 20 }, n);
    await tap("#eingabe-ok");
  }
  await page.waitForFunction(() => !document.getElementById("eingabe").open, { timeout: 20000, polling: 20 });
  const ticks = await page.evaluate(() => window.umbrograf.ticks);
  await page.waitForFunction((t) => window.umbrograf.ticks > t + 3, { timeout: 20000, polling: 20 }, ticks);

  // The zoom button: the status texts twice as high.
  const before = await canvasPixels(page);
  const lineBefore = Math.max(...rowRuns(before, 0, bandBottom(before), Black).runs);
  await tap("#zoom");
  const zoomed = await settle(() => canvasPixels(page), (p) => bandBottom(p) !== bandBottom(before));
  const lineZoomed = Math.max(...rowRuns(zoomed, 0, bandBottom(zoomed), Black).runs);
  check(lineZoomed >= 2 * lineBefore - 2, `the zoom button enlarges the status text (${lineBefore} px, then ${lineZoomed} px)`);
  await tap("#zoom");
  await tap("#zoom");  // back to 1

  // To the end of the day by the run button.
  await tap("#lauf");
  await page.waitForFunction(() => document.getElementById("meldung").textContent.includes("Tagesende"), { timeout: 60000, polling: 50 });
  const words = await page.evaluate(() => ({ message: document.getElementById("meldung").textContent,
                                             button: document.querySelector("#neu .label").textContent }));
  check(words.message.includes("tippen") && words.message.includes(`"${words.button}"`) && !words.message.includes("Esc"),
        `the bar says the day's end in touch words and names the button "${words.button}": ${words.message}`);
  // The message's rows: the red runs in the bottom three lines' room, below the day's red
  // shadow curve, which stays after sunset.
  const bottom = (p) => p.height - (3 * 19 + 12);
  const end = await settle(() => canvasPixels(page), (p) => rowRuns(p, bottom(p), p.height, KeyPromptRed).runs.length === 1);
  const red = rowRuns(end, bottom(end), end.height, KeyPromptRed);
  check(red.runs.length === 1 && red.rightmost < end.width - 1,
        `the picture's bottom shows the day's end whole, on one line (${red.runs.length} lines, rightmost column ${red.rightmost})`);
  check(await page.evaluate(() => window.keyEvents) === 0, "no key events at all");
  await page.close();
}

// Whether WebKit's driver gives the page touch events for a touch action: what arrived.
async function webKitTouch() {
  return withWebKit(async (driver) => {
    await driver.get("file://" + htmlFile + "?lang=de");
    await driver.wait(() => driver.executeScript("return !!(window.umbrograf && window.umbrograf.prompts.length >= 1)"), 30000);
    await driver.executeScript(`window.arrived = [];
      for (const t of ["touchstart", "touchend", "pointerdown"]) document.addEventListener(t, (e) => window.arrived.push(t + (e.pointerType ? " (" + e.pointerType + ")" : "")), true);`);
    await driver.actions({ async: true }).clear();
    const { Command } = await import("selenium-webdriver/lib/command.js");
    await driver.execute(new Command("actions").setParameter("actions", [{ type: "pointer", id: "finger", parameters: { pointerType: "touch" },
      actions: [{ type: "pointerMove", x: 100, y: 100, origin: "viewport" }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }]));
    return driver.executeScript("return window.arrived");
  });
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), "umbro-phone-"));
let notRun = "";
try {
  for (const name of ["chromium", "firefox"]) {
    engine = name;
    const browser = name === "chromium" ? await launchChromium(work) : await launchFirefox(work, TouchPrefs);
    try {
      await introScrolls(name, browser);
      await lesson(name, browser);
    } finally {
      await browser.close();
    }
  }
  engine = "webkit";
  const arrived = await webKitTouch();
  if (arrived.some((e) => e.startsWith("touchstart"))) {
    check(false, `WebKit now delivers touch events (${arrived.join(", ")}): drive the phone test there too`);
  } else {
    notRun = `WebKit: NOT RUN. A touch action of WebKitWebDriver arrives as ${arrived.join(", ") || "nothing"}, no touch events: ` +
             "WebKitGTK's driver cannot emulate a touch screen here, so the phone test cannot run in WebKit.";
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
if (notRun) {
  console.log("\n*** " + notRun + " ***\n");
  process.exit(77);
}
