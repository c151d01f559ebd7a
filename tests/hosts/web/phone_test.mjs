// The browser program on a phone held upright (390 x 844, touch only, Debian's chromium
// through puppeteer-core): the introduction behind the first question is wrapped within the
// screen down to its last line, the questions are answered by taps, the run button runs to
// the end of the day, and then the picture's bottom shows the message whole on its own line
// and the bar says it in touch words naming the bar's own button; the zoom button enlarges
// the status texts. No key event at all. Firefox and WebKit are not driven here: neither
// driver emulates a touch screen in this harness.
// Usage: node phone_test.mjs HTML_FILE
import path from "node:path";
import puppeteer from "puppeteer-core";
import { settle } from "./wait.mjs";

const htmlFile = path.resolve(process.argv[2]);
let failures = 0;
function check(condition, what) {
  console.log((condition ? "ok     " : "FAILED ") + what);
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

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--allow-file-access-from-files", "--no-first-run"] });
try {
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
  const tap = async (selector) => {
    const box = await page.$eval(selector, (e) => { const r = e.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
    const taken = await page.evaluate(() => window.tapsTaken);
    await page.touchscreen.tap(box.x, box.y);
    await page.waitForFunction((n) => window.tapsTaken > n, { timeout: 20000, polling: 20 }, taken);
  };
  const promptShown = (n) => window.umbrograf.prompts.length >= n && document.getElementById("eingabe").open;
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
} finally {
  await browser.close();
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
