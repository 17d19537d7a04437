#!/usr/bin/env bash
# Times the `peer` workload (or `scale N`) in this engine and in Godot 3 one after the other on this
# machine and prints both reports and the ratio of their median frame times (ours / Godot's). Godot
# writes its logs beside the project it runs, so it runs in a folder of its own.
# Usage: scripts/bench/side-by-side.sh [PROPS]   (needs build/release/nightwake and godot3-server)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
props="${1:-0}"
if [ "$props" -gt 0 ]; then ours=(scale "$props"); else ours=(peer); fi
godot_folder="$(mktemp -d)"
trap 'rm -rf "$godot_folder"' EXIT
cp "$root/scripts/bench/peer.gd" "$godot_folder/"

nightwake_report="$("$root/build/release/nightwake" bench "${ours[@]}" --json | tr -d '\n')"
godot_report="$(cd "$godot_folder" && godot3-server --fixed-fps 50 -s peer.gd -- --props "$props" 2>/dev/null |
    grep '^{')"
echo "nightwake: $nightwake_report"
echo "godot:     $godot_report"
python3 - "$nightwake_report" "$godot_report" <<'PY'
import json, sys
ours, theirs = (json.loads(text) for text in sys.argv[1:3])
for key in ("median_ms", "p99_ms"):
    print(f"{key}: nightwake {ours[key]:.4f}, godot {theirs[key]:.4f}, ratio {ours[key] / theirs[key]:.2f}")
PY
