#!/usr/bin/env bash
# Takes the screenshots of docs/ that these scripts make, each on a fresh device at 1280x800.
# Run from the top of the tree after a build: docs/shots/take.sh
set -euo pipefail
for script in docs/shots/*.txt; do
  data=$(mktemp -d)
  ./build/abc-tracing --headless --scene MainScene --script "$script" --data-dir "$data" \
    --now 2026-03-02T09:00:00 --seed 1 > /dev/null
  rm -rf "$data"
done
