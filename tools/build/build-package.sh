#!/usr/bin/env bash
# Builds the Debian package build-package/umbrograf_<version>_<arch>.deb: an optimised
# build with Debian's hardening flags of only what the package holds (no tests, no
# benchmarks), packed by CPack, with the browser page beside the introduction text. The
# screenshots that the AppStream data names land in
# build-package/dist/screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/build/install-packages.sh tools/build/debian-packages.txt tools/build/debian-packages-package.txt
bash tools/build/build-web.sh

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DUMBRO_BENCH=OFF \
        -DUMBRO_WEB_PAGE="$PWD/build-web/umbrograf.html"
cmake --build build-package -j "$(nproc)" --target umbrograf umbrograf-ephem desktop_files screenshots
rm -f build-package/umbrograf_*.deb
(cd build-package && cpack -G DEB)
ls build-package/umbrograf_*.deb
