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
xvfb-run -a node phone_test.mjs ../../../build-web/umbrograf.html
