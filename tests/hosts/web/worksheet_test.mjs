// The worksheet in the browser, in the three engines: after the dialogue with its defaults the
// bar's "Arbeitsblatt" opens the form; the June solstice of the offered dates, a 5 cm stick, A4
// (Letter in WebKit) and the table are chosen; the download is compared with the desktop's
// files for the same input (umbrograf --worksheet --table with the picture's place and fixed
// clock):
// - one page of the paper (pdfinfo), its text (pdftotext -layout) equal to the desktop's;
// - every number of the page's drawing within 0.28 pt (0.1 mm) of the desktop's: both are
//   written uncompressed by the same painter, so the streams differ at most in the last
//   digits, where long double is 80-bit on the desktop and 128-bit in WebAssembly;
// - the 10 cm bar, rasterised with pdftoppm at 600 dpi, 100 mm within 0.3 mm;
// - the CSV equal to the desktop's, byte for byte;
// - a refused stick height leaves the form open with one line naming the option;
// - in Chromium also for ?city=Zürich: the name beyond ASCII kept in the files' names and text;
// - axe-core finds no WCAG 2.1 A/AA violation on the page with the form open;
// - in Chromium with ?tz=: the equinoxes and solstices offered on the zone's own clock, summer
//   time included, for a zone whose summer time puts one of this year's events on the other
//   date than the offset of today's clock would (the instants from the desktop's
//   umbrograf-ephem --seasons, within a minute of DE431 over 1900-2100; the local dates from
//   node's own zone data through Intl; events within 10 minutes of midnight not judged); and
//   with a fixed ?zone= that puts an event in the last hour before local midnight, the date
//   it falls on.
// The files are read from the page's record of the bytes it handed over, the one path the
// three engines share. Usage: node worksheet_test.mjs HTML_FILE DESKTOP_PROGRAM;
// ENGINES=chromium,firefox,webkit picks engines.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { By, Key } from "selenium-webdriver";
import { launchChromium, launchFirefox, withWebKit } from "./engines.mjs";
import { settle } from "./wait.mjs";

const [htmlFile, desktopProgram] = process.argv.slice(2).map((p) => path.resolve(p));
const url = "file://" + htmlFile + "?lang=C";  // the texts as written, as the desktop's --lang C
const engines = (process.env.ENGINES || "chromium,firefox,webkit").split(",");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "umbrograf-sheet-"));
const figures = [];
let failures = 0;
function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) failures++;
}
const MmPerPoint = 25.4 / 72;
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const AxeRun = `return axe.run(document, { runOnly: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] })
  .then((r) => r.violations.map((v) => v.id + " (" + v.nodes.map((n) => n.target.join(" ")).join(", ") + ")"));`;

// What the test asks of an engine: open the page, run a script in it, press Enter, click.
function puppeteerDriver(page) {
  return {
    open: (address) => page.goto(address),
    run: (body, ...args) => page.evaluate(new Function(body), ...args),
    enter: () => page.keyboard.press("Enter"),
    click: (id) => page.click("#" + id),
    axe: async () => { await page.addScriptTag({ content: axeSource }); return page.evaluate(new Function(AxeRun)); },
  };
}
function seleniumDriver(driver) {
  return {
    open: (address) => driver.get(address),
    run: (body) => driver.executeScript(body),
    enter: () => driver.actions().sendKeys(Key.ENTER).perform(),
    click: (id) => driver.findElement(By.id(id)).click(),
    axe: async () => {
      await driver.executeScript(axeSource);
      return driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
        (function () { ${AxeRun} })().then(done, (e) => done(["axe failed: " + e]));`);
    },
  };
}

// The bytes the page handed over for each file name since `record` began.
const Record = `if (!window.sheetFiles) {
  window.sheetFiles = {};
  const hand = Module.umbroDownload;
  Module.umbroDownload = (name, bytes, type) => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    window.sheetFiles[name] = btoa(text);
    hand(name, bytes, type);
  };
}`;

async function answerDialogue(d) {
  // Enter keeps every offered answer until the steps begin.
  for (let i = 0; i < 30; i++) {
    const state = await settle(() => d.run(`return document.getElementById("eingabe").open ? "ask" :
                                             (window.umbrograf.ticks > 0 ? "run" : "wait")`), (s) => s !== "wait");
    if (state !== "ask") return state;
    const asked = await d.run("return window.umbrograf.prompts.length");
    await d.enter();
    await settle(() => d.run(`return window.umbrograf.prompts.length > ${asked} || !document.getElementById("eingabe").open`),
                 (done) => done);
  }
  return "ask";
}

// The PDF's numbers of its drawing: every number of the page's content stream.
function drawingNumbers(pdf) {
  const text = pdf.toString("latin1");
  const start = text.indexOf("stream", text.indexOf("/Length")), end = text.indexOf("endstream", start);
  const page = text.substring(start, end).replace(/\(([^()\\]|\\.)*\)/g, "");  // without the texts
  return page.match(/-?\d+(\.\d+)?/g).map(Number);
}

// The longest run of dark dots in one row of a binary PGM (pdftoppm -gray).
function longestDarkRow(pgm) {
  const header = pgm.toString("latin1", 0, 64).match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  const width = +header[1], height = +header[2], data = pgm.subarray(header[0].length);
  let longest = 0;
  for (let y = 0; y < height; y++) {
    let run = 0;
    for (let x = 0; x < width; x++) {
      run = data[y * width + x] < 128 ? run + 1 : 0;
      if (run > longest) longest = run;
    }
  }
  return longest;
}

async function sheetRun(d, engine, paper, city = "Wien", query = "", place = []) {
  await d.open(url + query);
  check(await answerDialogue(d) === "run", `${engine}: the dialogue answered with its defaults`);
  await d.run(Record);
  await d.click("arbeitsblatt");
  const form = await settle(() => d.run(`const f = document.getElementById("blatt");
    return f && f.open ? [...f.querySelectorAll("#blatt-daten label")].map((l) => l.textContent) : null`), (f) => f !== null);
  check(form !== null && form.length === 5, `${engine}: the form offers today and the four seasons (${JSON.stringify(form)})`);
  if (form === null) return;
  const violations = await d.axe();
  check(violations.length === 0, `${engine}: axe with the form open: no WCAG 2.1 A/AA violation ${violations.join("; ")}`);
  // A refused height: the form stays open and names the option and the rule.
  await d.run(`document.getElementById("blatt-stab").value = "0"; document.getElementById("blatt-ok").click();`);
  const refusal = await d.run(`return [document.getElementById("blatt").open, document.getElementById("blatt-fehler").textContent]`);
  check(refusal[0] && refusal[1].startsWith("--stick-cm \"0\"") && !refusal[1].includes("\n"),
        `${engine}: a stick of 0 cm is refused in the open form (${JSON.stringify(refusal)})`);
  // The June solstice alone, 5 cm, the paper and the table.
  const date = await d.run(`const boxes = document.querySelectorAll("#blatt-daten input");
    boxes.forEach((b, i) => { b.checked = i === 2; });
    document.getElementById("blatt-stab").value = "5";
    document.getElementById("blatt-papier").value = "${paper}";
    document.getElementById("blatt-tabelle").checked = true;
    return boxes[2].value;`);
  await d.click("blatt-ok");
  const files = await settle(() => d.run("return window.sheetFiles"), (f) => Object.keys(f).length >= 2);
  check(!(await d.run(`return document.getElementById("blatt").open`)), `${engine}: the form closes after the download`);
  check(JSON.stringify(Object.keys(files).sort()) === JSON.stringify([city + ".csv", city + ".pdf"]),
        `${engine}: the downloads are named after the place (${Object.keys(files)})`);
  if (!files[city + ".pdf"]) return;
  const web = path.join(work, `${engine}.pdf`), webCsv = path.join(work, `${engine}.csv`);
  fs.writeFileSync(web, Buffer.from(files[city + ".pdf"], "base64"));
  fs.writeFileSync(webCsv, Buffer.from(files[city + ".csv"] ?? "", "base64"));

  // The desktop's files of the same input: the picture's place on its fixed clock
  // (UT + 1 h) and step (30 minutes).
  const [year, month, day] = date.split("-");
  const desk = path.join(work, `${engine}-desktop.pdf`), deskCsv = path.join(work, `${engine}-desktop.csv`);
  execFileSync(desktopProgram, ["--worksheet", desk, "--table", deskCsv, "--city", city, ...place, "--zone", "1", "--interval", "30",
                                "--year", year, "--month", month, "--day", day, "--stick-cm", "5", "--paper", paper,
                                "--lang", "C"]);
  const info = execFileSync("pdfinfo", [web]).toString();
  const size = paper === "a4" ? "595.276 x 841.89 pts (A4)" : "612 x 792 pts (letter)";
  check(info.includes("Pages:           1\n") && info.includes("Page size:       " + size),
        `${engine}: one ${paper} page (${info.match(/Pages:.*|Page size:.*/g)})`);
  const text = (file) => execFileSync("pdftotext", ["-layout", file, "-"]).toString();
  check(text(web) === text(desk) && text(web).includes(city + ", "), `${engine}: the page's text equals the desktop's (${city})`);
  const a = drawingNumbers(fs.readFileSync(web)), b = drawingNumbers(fs.readFileSync(desk));
  const apart = a.length === b.length ? Math.max(...a.map((v, i) => Math.abs(v - b[i]))) : Infinity;
  check(apart <= 0.1 / MmPerPoint, `${engine}: the drawing's ${a.length} numbers within 0.1 mm of the desktop's ` +
        `(${b.length} numbers, farthest ${(apart * MmPerPoint).toFixed(4)} mm)`);
  // The page's lowest 30 mm at 600 dpi, where the bar stands.
  const heightDots = Math.round((paper === "a4" ? 297 : 279.4) / 25.4 * 600), stripDots = Math.round(30 / 25.4 * 600);
  execFileSync("pdftoppm", ["-r", "600", "-gray", "-y", String(heightDots - stripDots), "-H", String(stripDots),
                            "-singlefile", web, path.join(work, engine)]);
  const barMm = longestDarkRow(fs.readFileSync(path.join(work, engine + ".pgm"))) * 25.4 / 600;
  check(Math.abs(barMm - 100) <= 0.3, `${engine}: the 10 cm bar measures ${barMm.toFixed(3)} mm at 600 dpi`);
  check(fs.readFileSync(webCsv).equals(fs.readFileSync(deskCsv)), `${engine}: the CSV equals the desktop's`);
  figures.push(`${engine}: PDF ${fs.statSync(web).size} bytes, bar ${barMm.toFixed(3)} mm`);
}

// The zones with summer time whose standard offsets cover most hours of the day.
const SummerTimeZones = ["America/Adak", "America/Anchorage", "America/Los_Angeles", "America/Denver", "America/Chicago",
  "America/New_York", "America/Halifax", "America/St_Johns", "America/Miquelon", "America/Nuuk", "Atlantic/Azores",
  "Europe/London", "Europe/Berlin", "Europe/Athens", "Australia/Adelaide", "Australia/Sydney", "Australia/Lord_Howe",
  "Pacific/Norfolk", "Pacific/Auckland", "Pacific/Chatham"];
const MinuteMs = 60000;
// `zone`'s local date ("2026-06-21") and clock offset (ms ahead of UT) at the instant `ms`.
function zoneDate(zone, ms) {
  return new Intl.DateTimeFormat("en-CA", { timeZone: zone, year: "numeric", month: "2-digit", day: "2-digit" }).format(new Date(ms));
}
function zoneOffsetMs(zone, ms) {
  const parts = {};
  for (const p of new Intl.DateTimeFormat("en-US", { timeZone: zone, hourCycle: "h23", year: "numeric", month: "numeric",
    day: "numeric", hour: "numeric", minute: "numeric", second: "numeric" }).formatToParts(new Date(ms))) parts[p.type] = +p.value;
  return Date.UTC(parts.year, parts.month - 1, parts.day, parts.hour, parts.minute, parts.second) - Math.floor(ms / 1000) * 1000;
}

async function seasonsOnZoneClock(page) {
  const d = puppeteerDriver(page);
  await d.open(url);
  const year = await page.evaluate(() => new Date().getFullYear());
  const seasons = execFileSync(path.join(path.dirname(desktopProgram), "umbrograf-ephem"), ["--seasons", String(year), "--csv"])
    .toString().trim().split("\n").slice(1).map((row) => {
      const [event, ut] = row.split(",");
      return { event, ms: Date.parse(ut.replace(" ", "T") + "Z") };
    });
  // A zone where today's offset puts an event on another date than the zone's clock then does.
  const now = Date.now();
  let zone = null, event = null;
  for (const z of SummerTimeZones) {
    event = seasons.find((e) => zoneDate(z, e.ms) !== zoneDate("UTC", e.ms + zoneOffsetMs(z, now)) &&
                                zoneDate(z, e.ms - 10 * MinuteMs) === zoneDate(z, e.ms + 10 * MinuteMs));
    if (event) { zone = z; break; }
  }
  check(zone !== null, `with ?tz=: a zone whose summer time moves one of ${year}'s seasons to another date (${zone}, ${event?.event})`);
  if (!zone) return;
  const offeredWith = async (query) => {
    await d.open(url + query);
    check(await answerDialogue(d) === "run", `chromium ${query}: the dialogue answered with its defaults`);
    await d.click("arbeitsblatt");
    return settle(() => d.run(`const f = document.getElementById("blatt");
      return f && f.open ? [...f.querySelectorAll("#blatt-daten label")].map((l) => l.textContent.trim()) : null`), (f) => f !== null);
  };
  // A whole-hour fixed clock on which an event falls between 23:00 and 23:50.
  const late = seasons.map((e) => ({ e, hours: 23 - new Date(e.ms).getUTCHours() }))
    .map((c) => ({ ...c, hours: c.hours < -12 ? c.hours + 24 : c.hours }))
    .find((c) => new Date(c.e.ms).getUTCMinutes() < 50 && c.hours <= 14);
  if (late) {
    const fixed = await offeredWith("&zone=" + late.hours);
    const expected = zoneDate("UTC", late.e.ms + late.hours * 3600000);
    const label = (fixed || []).find((l) => l.toLowerCase().startsWith(late.e.event));
    check(label !== undefined && label.endsWith("(" + expected + ")"),
          `chromium ?zone=${late.hours}: the ${late.e.event} at ${new Date(late.e.ms + late.hours * 3600000).toISOString().substring(11, 16)} ` +
          `on that clock is offered on its date, ${expected}: ${label}`);
  }
  const offered = await offeredWith("&tz=" + encodeURIComponent(zone));
  for (const e of seasons) {
    if (zoneDate(zone, e.ms - 10 * MinuteMs) !== zoneDate(zone, e.ms + 10 * MinuteMs)) continue;
    const label = (offered || []).find((l) => l.toLowerCase().startsWith(e.event));
    const expected = zoneDate(zone, e.ms);
    check(label !== undefined && label.endsWith("(" + expected + ")"),
          `chromium ?tz=${zone}: the ${e.event} offered on the zone's clock, ${expected}` +
          (e === event ? ` (today's offset would say ${zoneDate("UTC", e.ms + zoneOffsetMs(zone, now))})` : "") + `: ${label}`);
  }
}

try {
  if (engines.includes("chromium")) {
    const browser = await launchChromium(work);
    try {
      const page = await browser.newPage();
      await page.setViewport({ width: 1024, height: 640 });
      await sheetRun(puppeteerDriver(page), "chromium", "a4");
      // A town of the gazetteer named in the address with a letter beyond ASCII: the dialogue's
      // Latin-1 answer keeps the address's UTF-8 name.
      await sheetRun(puppeteerDriver(page), "chromium-zurich", "a4", "Zürich", "&city=Z%C3%BCrich");
      await seasonsOnZoneClock(page);
    } finally {
      await browser.close();
    }
  }
  if (engines.includes("firefox")) {
    const browser = await launchFirefox(work);
    try {
      const page = await browser.newPage();
      await page.setViewport({ width: 1024, height: 640 });
      await sheetRun(puppeteerDriver(page), "firefox", "a4");
    } finally {
      await browser.close();
    }
  }
  if (engines.includes("webkit")) {
    await withWebKit(async (driver) => {
      await driver.manage().window().setRect({ width: 1024, height: 640 });
      await sheetRun(seleniumDriver(driver), "webkit", "letter");
    });
  }
  console.log("figures: " + figures.join("; "));
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
