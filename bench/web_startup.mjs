// The browser program's start-up and pace: the time from opening the page to its first
// question (window.umbrograf.firstPromptMs, ms after navigation began), cold — each run a
// new browser with a new profile — in Chromium, Firefox ESR and WebKit; and the timer ticks a
// second at ?tick-ms=1 in Chromium after the dialogue with defaults. Several pages (a build
// before and after a change) are measured interleaved, run by run, so that a machine loaded
// by other work weighs on each alike; the load average is printed beside the figures.
// It borrows the browser test's node_modules: not while that test's `npm ci` renews them.
// Usage: (cd tests/hosts/web && npm ci)
//        xvfb-run -a node bench/web_startup.mjs [--runs=5] [--tick-runs=3] [--engines=chromium,firefox,webkit] PAGE.html...
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath, pathToFileURL } from "node:url";

// The browser drivers pinned for the browser test (tests/hosts/web/package-lock.json).
const testFolder = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "tests", "hosts", "web");
const need = createRequire(path.join(testFolder, "package.json"));
const puppeteer = (await import(pathToFileURL(need.resolve("puppeteer-core")))).default;
const { Builder } = await import(pathToFileURL(need.resolve("selenium-webdriver")));

const options = Object.fromEntries(process.argv.slice(2).filter((a) => a.startsWith("--")).map((a) => a.slice(2).split("=")));
const pages = process.argv.slice(2).filter((a) => !a.startsWith("--")).map((p) => path.resolve(p));
const runs = +(options.runs ?? 5);
const tickRuns = +(options["tick-runs"] ?? 3);
const engines = (options.engines ?? "chromium,firefox,webkit").split(",");
const TickSpanMs = 3000;  // the span the pace is measured over
if (pages.length === 0) {
  console.error("usage: node bench/web_startup.mjs [--runs=N] [--tick-runs=N] [--engines=LIST] PAGE.html...");
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), "umbrograf-bench-web-"));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const load = () => os.loadavg().map((l) => l.toFixed(1)).join(" ");
let profiles = 0;
const freshProfile = () => path.join(work, "profile-" + ++profiles);

// A driver with the calls the measurements need, over puppeteer or selenium.
const chromiumArgs = ["--no-sandbox", "--disable-gpu", "--allow-file-access-from-files", "--disable-background-networking",
                      "--disable-component-update", "--disable-sync", "--no-first-run"];
async function puppeteerSession(engine) {
  const browser = engine === "chromium"
    ? await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: [...chromiumArgs, "--user-data-dir=" + freshProfile()] })
    : await puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true, userDataDir: freshProfile() });
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 640 });
  return {
    goto: (address) => page.goto(address),
    eval: (fn, arg) => page.evaluate(fn, arg),
    press: (key) => page.keyboard.press(key),
    close: () => browser.close(),
  };
}
async function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on("error", reject);
    probe.listen(0, "127.0.0.1", () => { const { port } = probe.address(); probe.close(() => resolve(port)); });
  });
}
async function webkitSession() {
  const port = await freePort();
  const server = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  for (let i = 0; ; i++) {
    try { if ((await (await fetch(`http://127.0.0.1:${port}/status`)).json()).value?.ready) break; } catch (e) { /* not yet */ }
    if (i > 400) { server.kill(); throw new Error("WebKitWebDriver did not start"); }
    await sleep(50);
  }
  // MiniBrowser under automation starts with an ephemeral profile of its own.
  const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": { binary: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args: ["--automation"] },
  }).build();
  await driver.manage().window().setRect({ width: 1024, height: 640 });
  return {
    goto: (address) => driver.get(address),
    eval: (fn, arg) => driver.executeScript(`return (${fn.toString()})(arguments[0]);`, arg),
    press: () => { throw new Error("not used"); },
    close: async () => { try { await driver.quit(); } finally { server.kill(); } },
  };
}
const session = (engine) => engine === "webkit" ? webkitSession() : puppeteerSession(engine);
async function waitFor(d, fn, arg, timeoutMs = 60000) {
  for (const start = Date.now(); !(await d.eval(fn, arg)); await sleep(10)) {
    if (Date.now() - start > timeoutMs) throw new Error("waited in vain for " + fn.toString());
  }
}
const promptShown = (n) => window.umbrograf && window.umbrograf.prompts.length >= n && document.getElementById("eingabe").open;
const url = (page, query) => pathToFileURL(page).href + "?lang=C" + (query ? "&" + query : "");

// The first question of one cold start, in ms after navigation began.
async function firstQuestion(engine, page) {
  const d = await session(engine);
  try {
    await d.goto(url(page));
    await waitFor(d, promptShown, 1);
    return await d.eval(() => window.umbrograf.firstPromptMs);
  } finally {
    await d.close();
  }
}
// Timer ticks a second at ?tick-ms=1 once the dialogue with defaults is over and the run continuous.
async function tickRate(page) {
  const d = await session("chromium");
  try {
    await d.goto(url(page, "tick-ms=1"));
    for (let n = 1; n <= 9; n++) { await waitFor(d, promptShown, n); await d.press("Enter"); }
    await waitFor(d, () => !document.getElementById("eingabe").open && window.umbrograf.ticks > 3);
    await d.press("e");
    await sleep(500);
    const t0 = await d.eval(() => performance.now()), s0 = await d.eval(() => window.umbrograf.ticks);
    await sleep(TickSpanMs);
    const t1 = await d.eval(() => performance.now()), s1 = await d.eval(() => window.umbrograf.ticks);
    return ((s1 - s0) * 1000) / (t1 - t0);
  } finally {
    await d.close();
  }
}

try {
  console.log(`load average before: ${load()} (${os.cpus().length} cores)`);
  for (const page of pages) console.log(`${page}: ${fs.statSync(page).size} bytes`);
  // Each engine's figures as soon as they are complete, page by page.
  for (const engine of engines) {
    const results = pages.map(() => []);
    for (let run = 0; run < runs; run++) {
      for (const [i, page] of pages.entries()) results[i].push(await firstQuestion(engine, page));
    }
    for (const [i, page] of pages.entries()) {
      const v = results[i];
      console.log(`${engine} first question, ${path.basename(page)}: median ${median(v).toFixed(0)} ms, min ${Math.min(...v).toFixed(0)} ms (${v.map((x) => x.toFixed(0)).join(" ")})`);
    }
    console.log(`  load average: ${load()}`);
  }
  if (tickRuns > 0) {
    const rates = pages.map(() => []);
    for (let run = 0; run < tickRuns; run++) for (const [i, page] of pages.entries()) rates[i].push(await tickRate(page));
    for (const [i, page] of pages.entries()) {
      console.log(`chromium ticks/s at ?tick-ms=1, ${path.basename(page)}: median ${median(rates[i]).toFixed(0)} (${rates[i].map((x) => x.toFixed(0)).join(" ")})`);
    }
  }
  console.log(`load average after: ${load()}`);
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
