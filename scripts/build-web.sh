#!/usr/bin/env bash
# Builds the web release into build-web/ (BUILD_WEB_DIR to change it); the static site is
# build-web/site/. Installs the Debian packages it needs when run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages cmake ninja-build "${WEB_PACKAGES[@]}"
dir=${BUILD_WEB_DIR:-build-web}
# Debian's emscripten works offline with its own cache; its parser comes through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
# WORDSEARCH_MORE_GAMES_LINK, when set, is the deployment's more-games link. The same for the
# adverts: WORDSEARCH_WEB_ADS=demo|gpt and, for gpt, WORDSEARCH_AD_UNITS (a file),
# WORDSEARCH_GPT_SCRIPT and WORDSEARCH_CMP_SCRIPT (README, "Real adverts"). A setting left unset
# goes back to its default: a build is what this run's settings say, never what an earlier run
# (the browser tests' own link, say) left in the build's cache.
settings=()
for name in WORDSEARCH_MORE_GAMES_LINK WORDSEARCH_WEB_ADS WORDSEARCH_AD_UNITS WORDSEARCH_GPT_SCRIPT WORDSEARCH_CMP_SCRIPT; do
  if [ -n "${!name:-}" ]; then settings+=("-D$name=${!name}"); else settings+=("-U$name"); fi
done
configured=$(emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWORDSEARCH_TESTS=OFF \
  -DWORDSEARCH_DESKTOP=OFF "${settings[@]}" 2>&1) || { echo "$configured" >&2; exit 1; }
cmake --build "$dir" -j "${WEB_JOBS:-8}"
echo "The web build is in $dir/site/"
