#!/usr/bin/env bash
# The headless harness under node against the native one: every scripted run that the
# native tests make of the game's own levels and fixtures (tests/app, tests/*/ with
# tests/fixtures; the harness's own fixtures need test-only components), made
# by both programs, must leave the same bytes behind: the trace, what the run printed, and
# every file of its data folder (preferences, save file, analytics and attribution logs).
# JSON-lines files may differ in the last bits of a float (web/test/same-lines.mjs says
# why); every other file must match byte for byte.
#
#   web/test/traces.sh NATIVE_CRYPT NODE_CRYPT_JS
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
native=$(realpath "$1")
web=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | arguments (paths from the source tree)
cases=(
  "sandbox-walkthrough|--scene Sandbox --script tests/app/walkthrough.jsonl"
  "sandbox-stalker|--scene Sandbox --script tests/app/stalker.jsonl"
  "sandbox-face-key|--scene Sandbox --script tests/app/face_key.jsonl"
  "flow-run|--levels tests/fixtures/flow --scene FlowCrypt --script tests/fixtures/flow/run.jsonl --online"
  "flow-sandbox|--scene Sandbox --script tests/fixtures/flow/sandbox.jsonl --online"
  "enemy-hunt|--scene tests/fixtures/enemy/crypt.json --script tests/fixtures/enemy/hunt.jsonl"
  "enemy-chest|--scene tests/fixtures/enemy/crypt.json --script tests/fixtures/enemy/chest.jsonl"
  "player-walkthrough|--scene tests/fixtures/player/rooms.json --script tests/fixtures/player/walkthrough.jsonl"
  "hint-online|--scene Sandbox --script tests/fixtures/ads/hint.jsonl --online"
  "hint-offline|--scene Sandbox --script tests/fixtures/ads/hint.jsonl --offline"
  "boot-to-level|--script tests/fixtures/frontend/start.jsonl --online --frames 851"
  "media-gate|--scene tests/fixtures/media/gate.json --script tests/fixtures/media/gate.jsonl"
)

# run DIR PROGRAM... : one run in DIR, with the data folder and trace inside it, so that
# the paths the run prints are the same for both programs.
run() {
  local dir=$1
  shift
  mkdir -p "$dir"
  local status=0
  (cd "$dir" && timeout 300 "$@" --headless $arguments --trace trace.jsonl --data-dir data >output.txt 2>&1) || status=$?
  echo "exit $status" >>"$dir/output.txt"
}

# The files of a run's folder, less the data folder's lock: only the native game takes it
# (a page has no second process to keep out).
files() { (cd "$1" && find . -type f ! -name crypt.lock | sort); }

# compare NATIVE_DIR WEB_DIR: the same files, each the same.
compare() {
  local names
  names=$(diff <(files "$1") <(files "$2")) || {
    echo "different files:"
    echo "$names"
    return 1
  }
  local file status=0
  while read -r file; do
    if [[ $file == *.jsonl ]]; then
      node "$source/web/test/same-lines.mjs" "$1/$file" "$2/$file" || status=1
    elif ! cmp -s "$1/$file" "$2/$file"; then
      echo "$file differs:"
      diff "$1/$file" "$2/$file" | head -10
      status=1
    fi
  done < <(files "$1")
  return $status
}

failed=0
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  # Source-tree paths, made absolute.
  arguments=$(sed -E "s#(^| )(levels|tests/)#\1$source/\2#g" <<<"${entry#*|}")
  run "$work/$name/native" "$native"
  run "$work/$name/web" node --no-experimental-fetch "$web"
  # A run that fails natively compares nothing worth having.
  if [ "$(tail -n 1 "$work/$name/native/output.txt")" != "exit 0" ]; then
    echo "FAIL $name: the native run failed"
    cat "$work/$name/native/output.txt"
    failed=$((failed + 1))
  elif ! compare "$work/$name/native" "$work/$name/web"; then
    echo "FAIL $name: the browser build's run differs from the native one"
    failed=$((failed + 1))
  else
    echo "ok   $name ($(wc -l <"$work/$name/native/trace.jsonl") trace lines)"
  fi
done
echo "traces: $((${#cases[@]} - failed)) of ${#cases[@]} runs the same in both builds"
[ "$failed" -eq 0 ]
