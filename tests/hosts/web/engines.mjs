// The three engines the browser tests drive, started alike for every test: Debian's chromium
// and firefox-esr through puppeteer-core, WebKit through Debian's WebKitWebDriver and
// selenium-webdriver (MiniBrowser on the display xvfb-run gives). Each keeps its profile in
// the test's own work folder; Firefox saves downloads there without asking.
import { spawn } from "node:child_process";
import net from "node:net";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { Builder } from "selenium-webdriver";
import { settle } from "./wait.mjs";

const chromiumArgs = ["--no-sandbox", "--disable-gpu", "--allow-file-access-from-files", "--disable-background-networking",
                      "--disable-component-update", "--disable-sync", "--no-first-run"];

export function launchChromium(work) {
  return puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
                            args: [...chromiumArgs, "--user-data-dir=" + path.join(work, "chromium")] });
}

// `prefs`: more of Firefox's preferences (a test's touch screen).
export function launchFirefox(work, prefs = {}) {
  return puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
                            userDataDir: path.join(work, "firefox"),
                            extraPrefsFirefox: { "browser.download.folderList": 2, "browser.download.dir": work,
                                                 "browser.download.useDownloadDir": true, ...prefs } });
}

// A TCP port no one listens on now, as the system hands them out.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on("error", reject);
    probe.listen(0, "127.0.0.1", () => { const { port } = probe.address(); probe.close(() => resolve(port)); });
  });
}

// Waits until the WebDriver server on `port` says it is ready for a session (bounded).
async function driverReady(port, limitMs = 20000) {
  const status = await settle(async () => {
    try {
      return (await (await fetch(`http://127.0.0.1:${port}/status`)).json()).value?.ready === true ? "ready" : "not ready";
    } catch (e) {
      return e.cause?.code ?? e.message;
    }
  }, (s) => s === "ready", limitMs, 50);
  if (status !== "ready") throw new Error(`WebKitWebDriver on port ${port}: ${status}`);
}

// Runs `body(driver)` with a MiniBrowser session of its own, and ends session and server after.
export async function withWebKit(body) {
  const port = await freePort();
  const server = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  try {
    await driverReady(port);
    const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": { binary: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args: ["--automation"] },
    }).build();
    try {
      return await body(driver);
    } finally {
      await driver.quit();
    }
  } finally {
    server.kill();
  }
}
