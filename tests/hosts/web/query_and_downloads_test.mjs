// The browser page's query and downloads, in Debian's chromium: parameters that name no
// option (fbclid, utm_source, ...) are ignored, the desktop's files (?worksheet=, ?table=,
// ?render=) are refused alike, texts arrive as UTF-8 with what the raster cannot draw as
// its substitute, a refusal that ends the page is one line with its control characters escaped, an unknown zone
// refused with the desktop's line; and 50 quick
// presses of "s" download 50 files, every one the caption reported.
// Usage: node query_and_downloads_test.mjs HTML_FILE
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium } from "./engines.mjs";
import { settle } from "./wait.mjs";

const htmlFile = path.resolve(process.argv[2]);
const url = "file://" + htmlFile;
// The page in the texts as written (C), whatever the browser's language: the pictures and the
// lines are compared with the desktop's and with today's texts.
const inC = (query = "") => url + (query ? query + "&" : "?") + "lang=C";
const Shots = 50;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "umbrograf-web-query-"));
let failures = 0;
function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) failures++;
}

// The text the city question offers for the query (the second question; the first asks for
// the picture's size), or the line the page ended with.
async function offeredCity(page, query) {
  await page.goto(inC(query));
  await page.waitForFunction(() => window.umbrograf.endStatus !== null ||
                             (window.umbrograf.prompts.length >= 1 && document.getElementById("eingabe").open),
                             { timeout: 20000 });
  if (await page.evaluate(() => window.umbrograf.endStatus !== null)) {
    return { ended: await page.$eval("#ended-line", (e) => e.textContent) };
  }
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.umbrograf.prompts.length >= 2 && document.getElementById("eingabe").open,
                             { timeout: 20000 });
  return { city: await page.$eval("#eingabe-edit", (e) => e.value) };
}

const browser = await launchChromium(work);
try {
  const page = await browser.newPage();
  page.on("dialog", (d) => { console.log("dialog: " + d.message()); d.dismiss(); });
  await page.setViewport({ width: 1024, height: 640 });

  const cases = [
    { query: "?fbclid=IwAR0x&utm_source=news&utm_medium=mail&gclid=1&ref=x&city=Essen", city: "Essen" },
    { query: "?city=Z%C3%BCrich", city: "Zürich" },
    { query: "?city=%E6%9D%B1%E4%BA%AC+%F0%9F%98%80", city: "?? ?" },  // 東京 😀: not in the raster's letters
    { query: "?worksheet=a.pdf&city=Essen", city: "Essen" },
    { query: "?worksheet=a.png", ended: "--worksheet \"a.png\": the file name must end in .pdf" },
    { query: "?render=a.png", ended: "render: pictures are written by the desktop program only" },
    // A refused value of a question (?zone=99, ?interval=%00) is asked again instead:
    // clock_and_presets_test.mjs. One that no question asks about ends the page in one line.
    { query: "?year=1%0Aumbrograf%3A+all+is+well", ended: "--year \"1\\numbrograf: all is well\"" },
    // A zone is checked by the browser's own database, with the desktop's line; so is a day its
    // clock skipped (Pacific/Apia went from 2011-12-29 to 2011-12-31); a known zone is taken.
    { query: "?tz=Nowhere%2FZone",
      ended: "--tz \"Nowhere/Zone\": no time zone of that name (expected an IANA name such as Europe/Berlin)" },
    { query: "?tz=Pacific%2FApia&year=2011&month=12&day=30", ended: "--tz \"Pacific/Apia\": 2011-12-30 is a day this clock skipped" },
    { query: "?tz=Pacific%2FApia&year=2011&month=12&day=31&city=Apia", city: "Apia" },
    { query: "?tz=Europe%2FBerlin&year=2011&month=12&day=30&city=Essen", city: "Essen" },
  ];
  for (const c of cases) {
    const got = await offeredCity(page, c.query);
    if (c.city !== undefined) {
      check(got.city === c.city, `${c.query}: the city offered is "${c.city}" (got ${JSON.stringify(got)})`);
    } else {
      check(got.ended !== undefined && got.ended.includes(c.ended) && !got.ended.includes("\n"),
            `${c.query}: refused in one line with "${c.ended}" (got ${JSON.stringify(got)})`);
    }
  }

  // 50 quick presses of "s": every file the caption counted arrives.
  const downloads = path.join(work, "downloads");
  fs.mkdirSync(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await page.goto(inC("?small=y"));
  for (let n = 1; n <= 9; n++) {
    await page.waitForFunction((k) => window.umbrograf.prompts.length >= k && document.getElementById("eingabe").open,
                               { timeout: 20000 }, n);
    await page.keyboard.press("Enter");
  }
  await page.waitForFunction(() => !document.getElementById("eingabe").open, { timeout: 20000 });
  const started = Date.now();
  for (let i = 0; i < Shots; i++) await page.keyboard.press("s");
  // Every key read (the console's key buffer may drop presses beyond its size: the caption
  // then counts fewer), and every file the program wrote handed to the browser. The page
  // learns the count of keys waiting from the program's loop: it counts once the loop has
  // ticked after the last press.
  const ticks = await page.evaluate(() => window.umbrograf.ticks);
  await page.waitForFunction((t) => window.umbrograf.ticks > t + 3 && window.umbrograf.pendingKeys === 0 &&
                             window.umbrograf.handedDownloads === window.umbrograf.downloads.length,
                             { timeout: 60000 }, ticks);
  const written = await page.evaluate(() => window.umbrograf.downloads.length);
  console.log(`${Shots} presses: ${written} screenshots written`);
  const names = Array.from({ length: written }, (_, i) => `umbrograf${String(i + 1).padStart(2, "0")}.bmp`);
  // A file has arrived when it holds the whole picture (the browser first makes it empty).
  const size = (n) => (fs.existsSync(path.join(downloads, n)) ? fs.statSync(path.join(downloads, n)).size : 0);
  const arrived = () => names.filter((n) => size(n) > 54 && size(n) === size(names[0])).length;
  await settle(arrived, (n) => n === written, 20000, 200);
  console.log(names.slice(0, 3).map((n) => n + ": " + size(n)).join(", "));
  const caption = await settle(() => page.title(), (t) => t.includes(names[written - 1]));
  check(written >= 16 && arrived() === written, `${Shots} quick presses of "s": ${arrived()} of the ${written} files ` +
        `written arrived in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  check(caption.includes(names[written - 1]), `the caption names the last file, ${names[written - 1]} (${caption})`);
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
