// The place question in the browser, in Chromium and Firefox ESR: typing the beginning of a
// name offers the towns of the program's gazetteer in the field's <datalist>, the largest
// first; choosing one (a choice sets the field's text and fires "input", as the browsers'
// lists do) shows its country and coordinates, and the dialogue goes on with the month, the
// latitude and longitude questions skipped. A name no town answers to leads to the latitude
// question; ?city= names a town as the typed name does, also before the page has unpacked
// its towns. The help credits the towns' source.
// Coordinates: GeoNames (Adelaide 2078025, -34.92866 138.59863; Tromsø 3133880, 69.6489
// 18.95508), shown to two decimals.
// Usage: node places_test.mjs HTML_FILE   (ENGINES=chromium,firefox picks engines)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { launchChromium } from "./engines.mjs";
import { settle } from "./wait.mjs";

const url = "file://" + path.resolve(process.argv[2]);
const engines = (process.env.ENGINES || "chromium,firefox").split(",");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "umbrograf-web-places-"));
let failures = 0;
function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) failures++;
}

// Waits for the k-th question (counted from 1) to be open and returns its prompt and the text
// it offers.
async function question(page, k) {
  await page.waitForFunction((n) => window.umbrograf.prompts.length >= n && document.getElementById("eingabe").open,
                             { timeout: 30000 }, k);
  return page.evaluate(() => ({ prompt: document.getElementById("eingabe-label").textContent,
                                offered: document.getElementById("eingabe-edit").value }));
}

// Types `typed` into the place question (in place of what it offers) and waits until the
// suggestions are those of the text typed.
async function typePlace(page, typed) {
  await page.evaluate(() => document.getElementById("eingabe-edit").select());
  await page.keyboard.press("Backspace");
  await page.keyboard.type(typed);
  return settle(() => page.evaluate(() => ({
    value: document.getElementById("eingabe-edit").value,
    list: document.getElementById("eingabe-edit").getAttribute("list"),
    options: [...document.querySelectorAll("#eingabe-orte option")].map((o) => o.value),
    info: document.getElementById("eingabe-ort").hidden ? "" : document.getElementById("eingabe-ort").textContent,
  })), (s) => s.value === typed && (s.options.length > 0 || typed.startsWith("Nirgendwo")), 10000);
}

async function choose(page, answer) {
  await page.evaluate((v) => {
    const edit = document.getElementById("eingabe-edit");
    edit.value = v;
    edit.dispatchEvent(new Event("input", { bubbles: true }));
  }, answer);
  return page.$eval("#eingabe-ort", (e) => (e.hidden ? "" : e.textContent));
}

async function run(engine, page) {
  const cases = [
    { typed: "adel", choose: "Adelaide", info: "Adelaide: Australia, 34.93° S, 138.60° E" },
    { typed: "troms", choose: "Tromsø", info: "Tromsø: Norway, 69.65° N, 18.96° E" },
  ];
  for (const c of cases) {
    await page.goto(url + "?lang=C&small=y");
    await question(page, 1);
    await page.keyboard.press("Enter");
    const place = await question(page, 2);
    check(place.prompt === "Name of the city of observation (e.g. Essen, Wien)", `${engine}: the place question (got "${place.prompt}")`);
    const typed = await typePlace(page, c.typed);
    check(typed.list === "eingabe-orte", `${engine}: the place field offers its list`);
    check(typed.options.includes(c.choose), `${engine}: "${c.typed}" offers ${c.choose} (got ${JSON.stringify(typed.options)})`);
    const info = await choose(page, c.choose);
    check(info === c.info, `${engine}: choosing ${c.choose} shows "${c.info}" (got "${info}")`);
    await page.keyboard.press("Enter");
    const month = await question(page, 3);
    check(month.prompt === "Month", `${engine}: after ${c.choose} the month is asked, no latitude (got "${month.prompt}")`);
  }
  // A name no town answers to: no list, nothing shown, the latitude question next.
  await page.goto(url + "?lang=C&small=y");
  await question(page, 1);
  await page.keyboard.press("Enter");
  await question(page, 2);
  const unknown = await typePlace(page, "Nirgendwo am See");
  check(unknown.options.length === 0 && unknown.info === "", `${engine}: an unknown name offers nothing (got ${JSON.stringify(unknown)})`);
  await page.keyboard.press("Enter");
  const latitude = await question(page, 3);
  check(latitude.prompt === "Geogr. latitude in degrees", `${engine}: an unknown name asks the latitude (got "${latitude.prompt}")`);
  // ?city= names a town as --city does: offered, and the month asked next.
  // On 17 December Adelaide keeps summer time (ACDT, UT+10:30): the zone question offers it,
  // read from the browser's own zone data.
  await page.goto(url + "?lang=C&small=y&city=Adelaide&year=2015&month=12&day=17");
  await question(page, 1);
  await page.keyboard.press("Enter");
  const preset = await question(page, 2);
  await page.keyboard.press("Enter");
  const next = await question(page, 3);
  check(preset.offered === "Adelaide" && next.prompt === "Month",
        `${engine}: ?city=Adelaide is offered and fills in the place (got "${preset.offered}", then "${next.prompt}")`);
  await page.keyboard.press("Enter");
  await question(page, 4);
  await page.keyboard.press("Enter");
  const zone = await question(page, 5);
  check(zone.prompt.startsWith("time difference") && zone.offered === "10.5",
        `${engine}: ?city=Adelaide offers the town's legal clock, 10.5 h (got "${zone.prompt}": "${zone.offered}")`);
  // The towns come after the first question: a name typed at once, or given as ?city=, waits
  // for them and is never taken for unknown. Here their unpacking in the background is held
  // back for a minute, so the program has to take them itself when the name is answered.
  const page2 = await page.browser().newPage();
  await page2.setViewport({ width: 1024, height: 640 });
  await page2.evaluateOnNewDocument(() => {
    const Native = window.DecompressionStream;
    let made = 0;  // the first one inflates the program, the ones after it the towns
    window.DecompressionStream = function (format) {
      const inner = new Native(format);
      if (++made === 1) return inner;
      const held = new TransformStream({ async transform(chunk, out) { await new Promise((r) => setTimeout(r, 60000)); out.enqueue(chunk); } });
      inner.readable.pipeTo(held.writable).catch(() => {});
      return { writable: inner.writable, readable: held.readable };
    };
  });
  await page2.goto(url + "?lang=C&small=y");
  await question(page2, 1);
  await page2.keyboard.press("Enter");
  await question(page2, 2);
  await page2.evaluate(() => document.getElementById("eingabe-edit").select());
  await page2.keyboard.type("tromso");
  await page2.keyboard.press("Enter");
  const early = await question(page2, 3);
  check(early.prompt === "Month", `${engine}: "tromso" typed before the towns are unpacked is found (got "${early.prompt}")`);
  await page2.goto(url + "?lang=C&small=y&city=Troms%C3%B8&year=2015&month=12&day=17");
  for (let k = 1; k <= 4; k++) { await question(page2, k); await page2.keyboard.press("Enter"); }
  const earlyZone = await question(page2, 5);
  check(earlyZone.prompt.startsWith("time difference") && earlyZone.offered === "1",
        `${engine}: ?city=Tromsø before the towns are unpacked offers Oslo's clock, 1 h (got "${earlyZone.prompt}": "${earlyZone.offered}")`);
  await page2.close();
  // The help credits the source of the towns.
  const credit = await page.$eval("#hilfe-orte", (e) => e.textContent);
  check(/GeoNames.*CC BY 4\.0/.test(credit), `${engine}: the help credits GeoNames (got "${credit}")`);
}

for (const engine of engines) {
  const browser = engine === "firefox"
    ? await puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
                               extraPrefsFirefox: { "intl.accept_languages": "en" } })
    : await launchChromium(work);
  try {
    const page = await browser.newPage();
    page.on("dialog", (d) => { console.log("dialog: " + d.message()); d.dismiss(); });
    await page.setViewport({ width: 1024, height: 640 });
    await run(engine, page);
  } catch (e) {
    check(false, `${engine}: ${e.message}`);
  } finally {
    await browser.close();
  }
}
fs.rmSync(work, { recursive: true, force: true });
console.log(failures ? `${failures} check(s) failed` : "all checks passed");
process.exit(failures ? 1 : 0);
