#!/usr/bin/env bash
# Builds the Debian package from a finished build folder and checks it the way a
# player's machine would take it: lintian finds no error in it, it installs with
# apt-get, the installed menu entry and software-centre entry validate, the
# installed game starts from /usr and finds its data in /usr/share/tripeaks, it
# keeps its preferences in the player's data folder and writes nothing under /usr,
# and it removes without leaving a file behind.
#   scripts/package_check.sh [BUILD]     (default build/release; run as root)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
if [ "$(id -u)" -ne 0 ]; then
  echo "package: installing the package needs root" >&2
  exit 1
fi
[ -f "$BUILD/CPackConfig.cmake" ] || { echo "package: $BUILD is not a configured build folder" >&2; exit 1; }

work=$(mktemp -d)
# apt-get reads the package as its own unprivileged user.
chmod 755 "$work"
installed_here=0
cleanup() {
  if [ "$installed_here" = 1 ] && dpkg -s tripeaks >/dev/null 2>&1; then
    apt-get remove -y -qq tripeaks >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package: $*" >&2
  exit 1
}

# The package, built beside the build folder's own files, not among them.
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
debs=("$work"/pkg/tripeaks_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tripeaks_*.deb: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
dpkg-deb -f "$deb" Depends | sed 's/^/package: depends on /'

# lintian runs as root here (the check installs the package); its note that it
# does is no finding about the package.
lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian found errors in the package"; }
grep -v "running with root privileges" "$work/lintian.log" | sed 's/^/package: lintian: /' || true

# A package left by an earlier run (perhaps of the same version) goes first, so
# what is checked is this build's.
if dpkg -s tripeaks >/dev/null 2>&1; then
  echo "package: removing the tripeaks package installed before"
  apt-get remove -y -qq tripeaks >/dev/null
fi
export DEBIAN_FRONTEND=noninteractive
installed_here=1
apt-get install -y -qq --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "apt-get could not install the package"; }

desktop-file-validate /usr/share/applications/tripeaks.desktop || fail "the menu entry does not validate"
metainfo=(/usr/share/metainfo/*.metainfo.xml)
[ "$(dpkg -S "${metainfo[@]}" 2>/dev/null | grep -c '^tripeaks:')" -eq 1 ] ||
  fail "the package installs no single metainfo file: ${metainfo[*]}"
for m in "${metainfo[@]}"; do
  if dpkg -S "$m" 2>/dev/null | grep -q '^tripeaks:'; then
    appstreamcli validate --no-net "$m" || fail "$m does not validate"
  fi
done
# A slim image's dpkg may be set to leave out every manual page (path-exclude).
if [ -e /usr/share/man/man6/tripeaks.6.gz ]; then
  man -w 6 tripeaks >/dev/null || fail "man 6 tripeaks finds no page"
elif grep -qs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "package: this machine's dpkg leaves manual pages out; man 6 tripeaks not tried"
else
  fail "the package installed no /usr/share/man/man6/tripeaks.6.gz"
fi

version=$(/usr/games/tripeaks --version) || fail "the installed tripeaks --version failed"
[ "$version" = "tripeaks $(dpkg-deb -f "$deb" Version)" ] ||
  fail "tripeaks --version says \"$version\", the package is $(dpkg-deb -f "$deb" Version)"

# A short run from an unrelated folder, the player's folders pointed at a fresh home.
mkdir -p "$work/home" "$work/run"
touch "$work/before-run"
sleep 1
if ! (cd "$work/run" && env -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME="$work/home" \
        /usr/games/tripeaks --headless --scene B1 --frames 30 --screenshot "$work/run/board.png" \
        >"$work/run.log" 2>&1); then
  cat "$work/run.log"
  fail "the installed game's headless run failed"
fi
if grep -q -e "No assets folder" -e "using the classic three peaks" "$work/run.log"; then
  cat "$work/run.log"
  fail "the installed game did not find its data in /usr/share/tripeaks"
fi
[ -s "$work/run/board.png" ] || fail "the installed game's run left no screenshot"
[ -f "$work/home/.local/share/tripeaks/prefs.json" ] ||
  fail "the installed game kept no preferences in ~/.local/share/tripeaks"
written=$(find /usr/games /usr/share/tripeaks -newer "$work/before-run" 2>/dev/null || true)
[ -z "$written" ] || fail "the installed game wrote under /usr: $written"

installed_files=$(dpkg -L tripeaks)
apt-get remove -y -qq tripeaks >/dev/null || fail "apt-get could not remove the package"
installed_here=0
left=""
while IFS= read -r f; do
  if [ -n "$f" ] && [ ! -d "$f" ] && [ -e "$f" ]; then left+=" $f"; fi
done <<<"$installed_files"
for d in /usr/share/tripeaks /usr/share/doc/tripeaks; do
  if [ -e "$d" ]; then left+=" $d"; fi
done
[ -z "$left" ] || fail "removing the package left:$left"
echo "package: builds, installs, runs from /usr and removes cleanly"
