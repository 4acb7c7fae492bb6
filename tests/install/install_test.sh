#!/usr/bin/env bash
# install_test.sh BUILD SOURCE: installs BUILD into a scratch prefix, plays level 1-1 from the
# installed copy with the source tree's assets and the build's audio hidden, and validates the
# desktop entry and the AppStream metadata. Exits 77 (skipped) when a validator is missing.
set -euo pipefail
build=$1
src=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "cmake --install"; }

app_id=org.glance.Glance
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
for f in "$prefix/bin/glance" "$desktop" "$metainfo" \
         "$prefix/share/icons/hicolor/32x32/apps/$app_id.png" "$prefix/share/icons/hicolor/128x128/apps/$app_id.png" \
         "$prefix/share/glance/assets/sprites/Logo/Icon.xpm" "$prefix/share/glance/assets/scenes" \
         "$prefix/share/glance/audio/SFX" "$prefix/share/glance/audio/Music"; do
  [ -e "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
[ -n "$(find "$prefix/share/glance/audio/SFX" -name '*.wav' -print -quit)" ] || fail "no rendered sounds installed"
[ -n "$(find "$prefix/share/glance/audio/Music" -name '*.ogg' -print -quit)" ] || fail "no rendered music installed"
[ -z "$(find "$prefix/share/glance/assets" -name '*.sox' -print -quit)" ] || fail "sound recipes were installed"

# Play from elsewhere, with no override in the environment.
mkdir "$scratch/cwd"
cd "$scratch/cwd"
play=("$prefix/bin/glance" --headless --scene 8 --frames 20 --data-dir "$scratch/data" --log-level info)
hidden="the source tree is reachable (no mount namespace here)"
if unshare --mount --map-root-user true 2>/dev/null; then
  # A private mount namespace: empty folders over the source's assets and the build's audio.
  env -u GLANCE_ASSETS_DIR -u GLANCE_AUDIO_DIR unshare --mount --map-root-user sh -c \
    'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 && exec "$@"' \
    sh "$src/assets" "$build/audio" "${play[@]}" >"$scratch/play.log" 2>&1 || { cat "$scratch/play.log"; fail "the installed game did not run"; }
  hidden="source assets and build audio hidden"
else
  env -u GLANCE_ASSETS_DIR -u GLANCE_AUDIO_DIR "${play[@]}" >"$scratch/play.log" 2>&1 ||
    { cat "$scratch/play.log"; fail "the installed game did not run"; }
fi
log=$scratch/play.log
grep -q "data: assets in $prefix/share/glance/assets, sounds in $prefix/share/glance/audio" "$log" ||
  { cat "$log"; fail "the installed game did not take its data from the prefix"; }
grep -q "scene loaded: 8" "$log" || { cat "$log"; fail "level 1-1 (scene 8) did not load"; }
if grep -E "placeholder|not found|cannot read" "$log"; then fail "the installed game misses some of its data"; fi
echo "played scene 8 from $prefix ($hidden)"

missing=()
command -v desktop-file-validate >/dev/null || missing+=(desktop-file-validate)
command -v appstreamcli >/dev/null || missing+=(appstreamcli)
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate $metainfo"
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: ${missing[*]} not installed (scripts/setup installs them): the installed files were not validated"
  exit 77
fi
