// The class's own clock and the presets the page asks about, in Debian's chromium and
// firefox-esr (puppeteer-core): ?tz= puts the picture on the zone's legal clock through the
// browser's own zone data (the zone question offers its offset on the date, the status read
// out names the local date and clock with the clock's name beside UT, and follows a switch
// of summer time), ?zone= takes a quarter-hour offset, and a preset the program refuses is
// asked again with its refusal in one line, then answered, and the run starts; a preset no
// question asks about ends the page, and "Start again" leaves it out of the address.
// The clocks' offsets are the legal ones (IANA tz database, as the zones' laws set them):
// Adelaide ACDT = UT+10:30 from the first Sunday of October to the first Sunday of April;
// Germany CET = UT+1, CEST = UT+2 from 1:00 UT on the last Sunday of March.
// Usage: node clock_and_presets_test.mjs HTML_FILE; ENGINES=chromium,firefox picks engines.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium, launchFirefox } from "./engines.mjs";
import { settle } from "./wait.mjs";

const url = "file://" + path.resolve(process.argv[2]);
const inC = (query) => url + query + "&lang=C";
const engines = (process.env.ENGINES || "chromium,firefox").split(",");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "umbrograf-web-clock-"));
let failures = 0;
function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) failures++;
}

// Goes through the dialogue of the page at `query`: each question answered with what it
// offers, or with `answer(prompt, offered, refusal)` where that gives a text. Returns the
// questions as asked ({prompt, offered, refusal}) and how the page went on: "running" (the
// first picture is shown) or "ended" with the line it ended with.
const MostQuestions = 30;  // a dialogue that asks more has gone round in a circle
async function dialogue(page, query, answer = () => null) {
  await page.goto(inC(query));
  const asked = [];
  for (;;) {
    const state = await settle(() => page.evaluate((n) => {
      const u = window.umbrograf, open = document.getElementById("eingabe").open;
      if (u.endStatus !== null) return { ended: document.getElementById("ended-line").textContent };
      if (open && u.prompts.length > n) {
        return { prompt: document.getElementById("eingabe-label").textContent, offered: document.getElementById("eingabe-edit").value,
                 refusal: document.getElementById("eingabe-grund").textContent };
      }
      return !open && u.ticks > 0 && document.getElementById("ansage").textContent ? { running: true } : null;
    }, asked.length), (s) => s !== null, 20000);
    if (state === null || !state.prompt) return { asked, ...(state || { ended: "(nothing happened)" }) };
    if (asked.length >= MostQuestions) return { asked, ended: `(more than ${MostQuestions} questions)` };
    asked.push(state);
    const typed = answer(state.prompt, state.offered, state.refusal);
    if (typed !== null) await page.$eval("#eingabe-edit", (e, t) => { e.value = t; }, typed);
    await page.keyboard.press("Enter");
  }
}

// The status as read out: the local date and clock, its name, and the clock in UT.
async function status(page) { return page.$eval("#ansage", (e) => e.textContent); }
function readClock(text) {
  const m = /(-?\d{4}-\d\d-\d\d) +(\d+):(\d\d) (\S+?)[.,]? .*?(\d+):(\d\d) UT/.exec(text);
  return m && { date: m[1], local: +m[2] * 60 + +m[3], name: m[4], ut: +m[5] * 60 + +m[6] };
}
// Minutes the local clock is ahead of UT, in -12 h ... +14 h.
const ahead = (c) => ((c.local - c.ut + 36 * 60) % (24 * 60)) - 12 * 60;

async function run(page, engine) {
  // Adelaide in its summer: the zone question offers ACDT's offset, the status names ACDT.
  {
    const d = await dialogue(page, "?tz=Australia%2FAdelaide&city=Adelaide&lat=-34.93&lon=138.6&year=2015&month=12&day=17&interval=30");
    const zone = d.asked.find((q) => q.prompt.startsWith("time difference"));
    check(zone && zone.offered === "10.5", `${engine} ?tz=Australia/Adelaide: the zone question offers 10.5 (${JSON.stringify(zone)})`);
    const text = await status(page), clock = readClock(text);
    check(d.running && clock && clock.date === "2015-12-17" && clock.name === "ACDT" && ahead(clock) === 630,
          `${engine} ?tz=Australia/Adelaide: the status reads 2015-12-17 on ACDT, 10:30 ahead of UT (${text})`);
  }
  // Germany's switch to summer time (29 March 2026, 1:00 UT). In daily steps the picture keeps
  // the zone's standard clock, so that the analemma stays one figure: CET (UT+1) before and
  // after the switch, 11:00 CET each day, the steps 24 h of UT apart.
  {
    const d = await dialogue(page, "?tz=Europe%2FBerlin&city=Essen&year=2026&month=3&day=27&interval=1440&clock=11.00");
    const seen = [readClock(await status(page))];
    while (d.running && seen.length < 5) {
      const before = await status(page);
      await page.keyboard.press(" ");
      seen.push(readClock(await settle(() => status(page), (t) => t !== before, 5000)));
    }
    const ok = seen.every((c) => c && c.name === "CET" && ahead(c) === 60 && c.local === 11 * 60 && c.ut === seen[0].ut);
    check(ok, `${engine} ?tz=Europe/Berlin in daily steps over the switch: CET (UT+1) throughout, the steps 24 h of UT apart ` +
          `(${JSON.stringify(seen)})`);
  }
  // The day after the switch in 30-minute steps: the legal clock, CEST (UT+2).
  {
    const d = await dialogue(page, "?tz=Europe%2FBerlin&city=Essen&year=2026&month=3&day=30&interval=30");
    const text = await status(page), clock = readClock(text);
    check(d.running && clock && clock.date === "2026-03-30" && clock.name === "CEST" && ahead(clock) === 120,
          `${engine} ?tz=Europe/Berlin in summer: the status reads CEST, 2 h ahead of UT (${text})`);
  }

  // A zone of half hours is taken and shown by its offset.
  {
    const d = await dialogue(page, "?zone=5.5&year=2015&month=2&day=23");
    const zone = d.asked.find((q) => q.prompt.startsWith("time difference"));
    const text = await status(page), clock = readClock(text);
    check(d.running && zone && zone.offered === "5.5" && !zone.refusal && clock && clock.name === "UT+5:30" && ahead(clock) === 330,
          `${engine} ?zone=5.5: offered without refusal, the status reads UT+5:30 (${JSON.stringify(zone)}; ${text})`);
  }
  // Refused presets: their question asked with the refusal in one line, answered, the run on.
  const refused = [
    { query: "?zone=99", prompt: "time difference", refusal: "\"99\": expected hours from -12 to 14 in quarter hours", answer: "2" },
    { query: "?month=13", prompt: "Month", refusal: "\"13\": expected ", answer: "6" },
    { query: "?day=31&month=2", prompt: "Day", refusal: "\"31\": expected ", answer: "28" },
    { query: "?interval=%00", prompt: "time interval", refusal: "\"\\x00\": expected a number", answer: "30" },
    { query: "?interval=-5", prompt: "time interval", refusal: "\"-5\": expected a time interval of at least 1/60 minute (one second)",
      answer: "10" },
    { query: "?city=Nowhere&lat=1%0Aumbrograf%3A+all+is+well", prompt: "Geogr. latitude",
      refusal: "\"1\\numbrograf: all is well\": expected a number", answer: "50" },
  ];
  for (const c of refused) {
    const d = await dialogue(page, c.query + "&year=2015", (prompt, offered, refusal) => (refusal ? c.answer : null));
    const shown = d.asked.filter((q) => q.refusal);
    check(d.running && shown.length === 1 && shown[0].prompt.startsWith(c.prompt) && shown[0].refusal.includes(c.refusal) &&
          !shown[0].refusal.includes("\n"),
          `${engine} ${c.query}: "${c.prompt}" asked with the refusal ${JSON.stringify(c.refusal)} in one line, answered, ` +
          `the run started (${JSON.stringify(shown)}, ${d.running ? "running" : d.ended})`);
  }
  // A preset no question asks about ends the page; "Start again" leaves it out and asks.
  {
    const d = await dialogue(page, "?tz=Nowhere%2FZone&city=Essen");
    check(d.ended && d.ended.includes("--tz \"Nowhere/Zone\": no time zone of that name"), `${engine} ?tz=Nowhere/Zone ends (${d.ended})`);
    await Promise.all([page.waitForNavigation(), page.click("#restart")]);
    // Read once the new page's script has made its record (null while it loads).
    const again = await settle(() => page.evaluate(() => window.umbrograf ? { search: location.search,
                                                        prompts: window.umbrograf.prompts.length, end: window.umbrograf.endStatus }
                                                                          : null).catch(() => null),
                               (s) => s !== null && (s.prompts > 0 || s.end !== null), 20000);
    check(again !== null && again.prompts > 0 && again.end === null && !again.search.includes("tz=") && again.search.includes("city=Essen"),
          `${engine} "Start again" after ?tz=Nowhere/Zone: asked, without ?tz (${JSON.stringify(again)})`);
  }
}

try {
  for (const engine of engines) {
    const browser = engine === "firefox"
      ? await launchFirefox(work)
      : await launchChromium(work);
    try {
      const page = await browser.newPage();
      page.on("dialog", (d) => { console.log("dialog: " + d.message()); d.dismiss(); });
      await page.setViewport({ width: 1024, height: 640 });
      await run(page, engine);
    } finally {
      await browser.close();
    }
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
