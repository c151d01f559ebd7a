// The browser program's language: ?lang= first, then the choice remembered from an earlier
// visit, then the browser's language; the page's own words, the dialog and the program's
// questions in the chosen language; ?lang=C keeps the texts as written.
// Usage: node language_test.mjs HTML_FILE
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { settle } from "./wait.mjs";

const htmlFile = path.resolve(process.argv[2]);
const url = "file://" + htmlFile;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "umbrograf-lang-"));
let failures = 0;
function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) failures++;
}

// What the page shows at its first question.
async function firstQuestion(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById("eingabe").open, { timeout: 20000 });
  return page.evaluate(() => ({
    title: document.getElementById("eingabe-title").textContent,
    cancel: document.getElementById("eingabe-abbruch").textContent,
    tip: document.getElementById("eingabe-abbruch").title,
    restart: document.getElementById("restart").textContent,
    prompt: window.umbrograf.prompts[0],
    offered: document.getElementById("eingabe-edit").value,
    lang: document.documentElement.lang,
    choice: document.getElementById("language").value,
    step: document.querySelector("#schritt .label").textContent,
    stepTip: document.getElementById("schritt").title,
    helpTitle: document.getElementById("hilfe-title").textContent,
    bar: document.getElementById("bar").getAttribute("aria-label"),
  }));
}

// A browser whose language list is `languages` (navigator.languages), with its own storage.
async function browserSpeaking(languages, profile) {
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--allow-file-access-from-files", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run", "--lang=" + languages[0],
           "--user-data-dir=" + path.join(work, profile)],
  });
  const page = await browser.newPage();
  page.on("pageerror", (e) => { console.log("page error: " + e.message); failures++; });
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, "languages", { get: () => list });
    Object.defineProperty(navigator, "language", { get: () => list[0] });
  }, languages);
  await page.setViewport({ width: 800, height: 600 });
  return { browser, page };
}

try {
  // A German browser without a parameter: German.
  {
    const { browser, page } = await browserSpeaking(["de-DE", "de"], "german");
    const de = await firstQuestion(page, url);
    check(de.title === "Eingabe" && de.cancel === "Abbruch", "German browser: \"Eingabe\", \"Abbruch\"");
    check(de.prompt === "kleines Bild (j/n)?", `German browser: the first question in German (${de.prompt})`);
    check(de.lang === "de" && de.choice === "de", "German browser: the page is German and says so");
    check(de.step === "Schritt" && de.stepTip === "Taste: Leertaste" && de.helpTitle === "Tasten",
          `German browser: the control bar in German (${de.step}, ${de.stepTip})`);
    // ?lang=en before the browser's language.
    const en = await firstQuestion(page, url + "?lang=en");
    check(en.title === "Input" && en.cancel === "Cancel" && en.tip === "End the program", "?lang=en: \"Input\", \"Cancel\"");
    check(en.prompt === "small picture (y/n)?" && en.restart === "Start again", "?lang=en: English question and page");
    check(en.step === "Step" && en.stepTip === "Key: Space" && en.helpTitle === "Keys" && en.bar === "Controls",
          `?lang=en: the control bar and the key help in English (${JSON.stringify(en)})`);
    await browser.close();
  }
  // A French browser: French; ?lang=es: Spanish, the page's language menu showing each.
  {
    const { browser, page } = await browserSpeaking(["fr-FR", "fr"], "french");
    const fr = await firstQuestion(page, url);
    check(fr.title === "Saisie" && fr.cancel === "Annuler" && fr.prompt === "petite image (o/n) ?",
          `French browser: the first question in French (${fr.title}, ${fr.prompt})`);
    check(fr.lang === "fr" && fr.choice === "fr" && fr.step === "Pas" && fr.stepTip === "Touche: Espace" &&
          fr.helpTitle === "Touches", `French browser: the page and its control bar in French (${JSON.stringify(fr)})`);
    const es = await firstQuestion(page, url + "?lang=es");
    check(es.title === "Entrada" && es.cancel === "Cancelar" && es.prompt === "¿imagen pequeña (s/n)?",
          `?lang=es: the first question in Spanish (${es.title}, ${es.prompt})`);
    check(es.lang === "es" && es.choice === "es" && es.step === "Paso" && es.helpTitle === "Teclas",
          `?lang=es: the page and its control bar in Spanish (${JSON.stringify(es)})`);
    await browser.close();
  }
  // An English browser: English; the choice of Deutsch reloads in German and is remembered.
  {
    const { browser, page } = await browserSpeaking(["en-GB", "en"], "english");
    const en = await firstQuestion(page, url);
    check(en.title === "Input" && en.prompt === "small picture (y/n)?", "English browser: English");
    await Promise.all([page.waitForNavigation(), page.select("#language", "de")]);
    await page.waitForFunction(() => document.getElementById("eingabe").open, { timeout: 20000 });
    const chosen = await page.evaluate(() => window.umbrograf.prompts[0]);
    check(chosen === "kleines Bild (j/n)?", "choosing Deutsch: German at once");
    const again = await firstQuestion(page, url);
    check(again.title === "Eingabe" && again.prompt === "kleines Bild (j/n)?", "the next visit remembers Deutsch");
    // The German dialogue: a decimal comma offered and taken, "ja" and "nein" as answers.
    const answers = ["ja", "Nirgendwo", "48,25", "", "", "", "", "", "ja", "nein", ""];
    let offeredLatitude = null;
    for (let n = 0; n < answers.length; n++) {
      await page.waitForFunction((k) => window.umbrograf.prompts.length > k && document.getElementById("eingabe").open,
                                 { timeout: 20000 }, n);
      if (n === 2) offeredLatitude = await page.$eval("#eingabe-edit", (e) => e.value);
      if (answers[n] !== "") await page.$eval("#eingabe-edit", (e, v) => { e.value = v; }, answers[n]);
      await page.click("#eingabe-ok");
    }
    await page.waitForFunction(() => !document.getElementById("eingabe").open, { timeout: 20000 });
    check(offeredLatitude === "51,6", `German dialogue: the latitude offered with a comma (${offeredLatitude})`);
    // The program sets the caption on its first tick after the dialogue, a moment later.
    const germanCaption = (t) => t.includes("Pause") && t.includes("Abbruch");
    const caption = await settle(() => page.title(), germanCaption);
    check(germanCaption(caption), `German caption (${caption})`);
    // As written: ?lang=C.
    const c = await firstQuestion(page, url + "?lang=C");
    check(c.title === "Eingabe" && c.tip === "Abbruch des Programmes" && c.restart === "Neu starten" &&
          c.prompt === "small picture (y/n)?", "?lang=C: the texts as written");
    // The page speaks the language of its questions (English as written); what stays German says so.
    check(c.lang === "en", `?lang=C: the page's language is that of its questions, en (${c.lang})`);
    const germanParts = await page.evaluate(() => ["eingabe-title", "bar", "restart"].map((id) => document.getElementById(id).lang));
    check(germanParts.every((l) => l === "de"), `?lang=C: the German words as written are marked de (${germanParts})`);
    await browser.close();
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
console.log("all language checks passed");
