#!/usr/bin/env bash
# The browser test: puppeteer-core (pinned by package-lock.json) drives Debian's chromium
# on build-web/umbrograf.html and compares it with the desktop's build/umbrograf.
set -euo pipefail
cd "$(dirname "$0")"
npm ci --no-audit --no-fund --silent
node browser_test.mjs ../../build-web/umbrograf.html ../../build/umbrograf
node query_and_downloads_test.mjs ../../build-web/umbrograf.html
