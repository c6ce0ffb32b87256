#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
# Safe to run again: it installs nothing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
          libbenchmark-dev fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRENNE_WERROR="$werror"
else
  cmake -S . -B build -DTAVRENNE_WERROR="$werror" > /dev/null
  # A source file added since the last build changes a target's moc settings,
  # but Ninja's moc step only looks at its own stamp: make it run again.
  find build -path '*/CMakeFiles/*_autogen.dir/AutogenInfo.json' | while read -r info; do
    target=$(basename "$(dirname "$info")" .dir)
    stamp=$(dirname "$(dirname "$(dirname "$info")")")/$target/timestamp
    if [ -f "$stamp" ] && [ "$info" -nt "$stamp" ]; then rm -f "$stamp"; fi
  done
fi
cmake --build build -j "$(nproc)"
