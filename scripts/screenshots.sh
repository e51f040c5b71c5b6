#!/usr/bin/env bash
# Writes the README's screenshots into docs/screenshots/: the menu, the
# shop, a skin for sale, three story levels being played, a daily challenge
# and the car game, in English; the menu in Spanish too. Each picture
# starts from an empty profile of its own, in the language LANG names.
# Where there is no display the game runs under Xvfb with Mesa's software
# renderer.
#   scripts/screenshots.sh [ZUVY [OUT_DIR]]
set -euo pipefail
zuvy="${1:-build/release/src/app/zuvy}"
out="${2:-docs/screenshots}"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runner=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "screenshots: no display and no xvfb-run (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
  export LIBGL_ALWAYS_SOFTWARE=1
  runner=(xvfb-run -a -s "-screen 0 960x540x24")
fi

# shot NAME SECONDS [OPTION...]: the window after that much game time.
shot() {
  local name=$1 at=$2
  shift 2
  if ! "${runner[@]}" "$zuvy" --mute --width 960 --height 540 --profile "$work/$name.db" \
      --log "$work/$name.log" --screenshot "$out/$name.png" --at "$at" "$@"; then
    echo "screenshots: $name failed; its log:" >&2
    cat "$work/$name.log" >&2 || true
    exit 1
  fi
  echo "$out/$name.png"
}

# English whatever this machine's locale is; the Spanish menu as a Spanish
# desktop starts the game.
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES
shot menu 1.5
LANG=es_ES.UTF-8 shot menu-es 1.5
shot shop 1.5 --press Canvas/MainMenu/ShopButton
shot skins 2 --press Canvas/MainMenu/PlayButton --press Canvas/CharacterSelectPanel/NextButton
shot level05 8 --level 4
shot level06 8 --level 5
shot level09 8 --level 8
shot challenge 8 --challenge 1
shot car 3 --scene Car2dGame
