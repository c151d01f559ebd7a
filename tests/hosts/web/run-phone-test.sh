#!/usr/bin/env bash
# The browser program on a phone held upright, by taps only, in Debian's chromium
# (puppeteer-core pinned by package-lock.json, as for the browser test).
set -euo pipefail
cd "$(dirname "$0")"
npm ci --no-audit --no-fund --silent
node phone_test.mjs ../../../build-web/umbrograf.html
