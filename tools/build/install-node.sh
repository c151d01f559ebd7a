#!/usr/bin/env bash
# Node.js and npm for the WebAssembly tests and the browser test: machines of this kind
# bring their own (and Debian's npm conflicts with it), so Debian's are installed only when
# the commands are missing.
set -euo pipefail
if command -v node >/dev/null && command -v npm >/dev/null; then exit 0; fi
sudo_cmd=""
[[ $(id -u) -eq 0 ]] || sudo_cmd="sudo"
$sudo_cmd apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq nodejs npm
