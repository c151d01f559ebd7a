#!/usr/bin/env bash
# The browser test: puppeteer-core drives Debian's chromium and firefox-esr, selenium-webdriver
# drives WebKit through Debian's WebKitWebDriver (both pinned by package-lock.json), on
# build-web/umbrograf.html, compared with the desktop's build/umbrograf. WebKit needs a
# display, so the test runs under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")"
npm ci --no-audit --no-fund --silent
xvfb-run -a node browser_test.mjs ../../../build-web/umbrograf.html ../../../build/umbrograf
xvfb-run -a node query_and_downloads_test.mjs ../../../build-web/umbrograf.html
xvfb-run -a node clock_and_presets_test.mjs ../../../build-web/umbrograf.html
xvfb-run -a node places_test.mjs ../../../build-web/umbrograf.html
xvfb-run -a node worksheet_test.mjs ../../../build-web/umbrograf.html ../../../build/umbrograf
# Status 77: the phone test could not run in an engine that cannot emulate touch here; it
# says which and why in capitals, and the other tests still run.
phone=0
xvfb-run -a node phone_test.mjs ../../../build-web/umbrograf.html || phone=$?
if [ "$phone" -eq 77 ]; then
  echo "*** phone_test.mjs: NOT RUN in every engine (see the line above); not a pass there ***"
elif [ "$phone" -ne 0 ]; then
  exit "$phone"
fi
