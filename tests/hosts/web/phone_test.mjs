// The browser program on a phone held upright (390 x 844, touch only), in Chromium, Firefox
// and WebKit: the introduction behind the first question is wrapped within the screen down to
// its last line, the questions are answered by taps, the run button runs to the end of the
// day, and then the picture's bottom shows the message whole on its own line and the bar
// says it in touch words naming the bar's own button; the zoom button enlarges the status
// texts. On a smaller phone (360 x 640) the introduction is longer than the picture: swipes
// move it page by page to its last line and back, every view a slice of the whole page as a
// taller screen shows it, no row left out, the question window below the picture so that the
// hint line stays in sight. No key event at all.
// Chromium's touch is puppeteer's; Firefox's the WebDriver BiDi touch actions with the
// touch events and a coarse pointer switched on in its preferences. WebKit's driver here
// delivers a touch action as a mouse (the test probes it and fails once that changes): there
// the same checks run with a mouse pointer, taps as clicks and swipes as drags, on the page
// told to word its texts for touch (?touch=y), and the output says so.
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
  if (page.finger) return page.finger;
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

// WebKit: what the checks use of puppeteer's browser and page, over one WebKitWebDriver
// session, and a finger that is its mouse (pointer actions of type "mouse"). MiniBrowser's
// window is never narrower than its toolbar (447 px), so the phone's viewport is a frame of
// the phone's size at the window's top left corner, the page inside it as a phone shows it.
// Scripts meant for a new document run once it has loaded (no key or tap comes before);
// errors are collected from then on and counted when the page is closed.
function webKitBrowser(driver, Origin, work) {
  const run = (fn, ...args) => driver.executeScript(`return (${fn.toString()})(...arguments);`, ...args);
  const at = (x, y) => ({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT });
  const finger = {
    tap: (x, y) => driver.actions().move(at(x, y)).press().release().perform(),
    swipe: (x, from, to) => {
      let drag = driver.actions().move(at(x, from)).press();
      for (let i = 1; i <= 4; i++) drag = drag.move(at(x, from + (to - from) * i / 4));
      return drag.release().perform();
    },
  };
  return {
    newPage: async () => {
      const scripts = [];
      let viewport = null;
      const page = {
        query: "&touch=y", finger, on: () => {},
        evaluateOnNewDocument: (fn) => { scripts.push(fn); },
        setViewport: async ({ width, height }) => {
          viewport = { width, height };
          await driver.manage().window().setRect({ width: width + 200, height: height + 200 });
        },
        goto: async (address) => {
          const phone = path.join(work, "phone.html");
          fs.writeFileSync(phone, '<!DOCTYPE html><meta charset="utf-8"><style>html, body { margin: 0; padding: 0; overflow: hidden; } ' +
                           `iframe { display: block; border: 0; }</style><iframe src="${address}" width="${viewport.width}" height="${viewport.height}"></iframe>`);
          await driver.switchTo().defaultContent();
          await driver.get("file://" + phone);
          await driver.switchTo().frame(0);
          const inner = await run(() => [window.innerWidth, window.innerHeight]);
          check(inner[0] === viewport.width && inner[1] === viewport.height, `the page's viewport is the phone's ${inner.join("x")}`);
          await run(() => {
            window.pageErrors = [];
            window.addEventListener("error", (e) => window.pageErrors.push(e.message));
          });
          for (const fn of scripts) await run(fn);
        },
        evaluate: run,
        $eval: (selector, fn) => driver.executeScript(`return (${fn.toString()})(document.querySelector(arguments[0]));`, selector),
        waitForFunction: async (fn, { timeout }, ...args) => {
          const done = await settle(() => run(fn, ...args), (v) => !!v, timeout);
          if (!done) throw new Error(`waited ${timeout} ms in vain for ${fn.toString()}`);
        },
        close: async () => {
          for (const e of await run(() => window.pageErrors)) { console.log("page error: " + e); failures++; }
        },
      };
      return page;
    },
  };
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
    await page.goto("file://" + htmlFile + "?lang=de" + (page.query ?? ""));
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
  await page.goto("file://" + htmlFile + "?lang=de" + (page.query ?? ""));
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
async function webKitTouch(driver) {
  await driver.get("file://" + htmlFile + "?lang=de");
  await driver.wait(() => driver.executeScript("return !!(window.umbrograf && window.umbrograf.prompts.length >= 1)"), 30000);
  await driver.executeScript(`window.arrived = [];
    for (const t of ["touchstart", "touchend", "pointerdown"]) document.addEventListener(t, (e) => window.arrived.push(t + (e.pointerType ? " (" + e.pointerType + ")" : "")), true);`);
  await driver.actions({ async: true }).clear();
  const { Command } = await import("selenium-webdriver/lib/command.js");
  await driver.execute(new Command("actions").setParameter("actions", [{ type: "pointer", id: "finger", parameters: { pointerType: "touch" },
    actions: [{ type: "pointerMove", x: 100, y: 100, origin: "viewport" }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }]));
  await driver.actions({ async: true }).clear();
  return driver.executeScript("return window.arrived");
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), "umbro-phone-"));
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
  await withWebKit(async (driver) => {
    const arrived = await webKitTouch(driver);
    check(!arrived.some((e) => e.startsWith("touchstart")),
          `WebKit's driver has no touch (a touch action arrives as ${arrived.join(", ") || "nothing"}); once it has, drive it with touch`);
    console.log("webkit: runs with a mouse pointer (taps as clicks, swipes as drags) and ?touch=y, because its driver here has no touch");
    const { Origin } = await import("selenium-webdriver/lib/input.js");
    const browser = webKitBrowser(driver, Origin, work);
    await introScrolls("webkit", browser);
    await lesson("webkit", browser);
  });
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
