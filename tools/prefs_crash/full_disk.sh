#!/usr/bin/env bash
# Runs `prefs_crash full` on a 256 KiB tmpfs, where the machine lets us mount one
# (root, or a user namespace); otherwise says so and passes.
#   tools/prefs_crash/full_disk.sh PATH/TO/prefs_crash
set -euo pipefail
TOOL=$(realpath "$1")
DIR=$(mktemp -d)
trap 'umount "$DIR" 2>/dev/null || true; rmdir "$DIR"' EXIT
if mount -t tmpfs -o size=256k tmpfs "$DIR" 2>/dev/null; then
  "$TOOL" full "$DIR"
elif unshare -rm true 2>/dev/null; then
  unshare -rm sh -c "mount -t tmpfs -o size=256k tmpfs '$DIR' && '$TOOL' full '$DIR'"
else
  echo "prefs_crash: no small file system can be mounted here; the full-disk check is skipped"
fi
