#!/usr/bin/env bash
# Records reference pictures of tests/reference again: <name>.png becomes the last shot of a
# headless run of <name>.keys with the built vuk, then the README's pictures are copied from
# them (tools/make_pictures.sh). A reference of a lesson in another language than Italian is
# named with its language's folder, en/introduction, and run with --lang en. Run it only once
# the reference test's diff has been looked at and the new picture is the right one. Usage:
# tools/record_reference.sh [NAME...] (all names when none is given); VUK=path uses that vuk
# instead of building build/vuk.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
references="$root/tests/reference"
vuk="$("$root/tools/vuk_binary.sh")"

names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  for keys in "$references"/*.keys "$references"/*/*.keys; do
    [[ -f "$keys" ]] || continue
    name="${keys#"$references"/}"
    names+=("${name%.keys}")
  done
fi

shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
for name in "${names[@]}"; do
  keys="$references/$name.keys"
  if [[ ! -f "$keys" ]]; then
    echo "record_reference: there is no $keys" >&2
    exit 2
  fi
  lang=()
  [[ "$name" == */* ]] && lang=(--lang "${name%%/*}")
  rm -rf "${shots:?}"/*
  # A reference may end at the error stop (1) or where its keys run out (3).
  status=0
  "$vuk" --headless "${lang[@]}" --keys-file "$keys" --shots "$shots/$name" 2>/dev/null \
    || status=$?
  if [[ $status -ne 0 && $status -ne 1 && $status -ne 3 ]]; then
    echo "record_reference: $name: vuk ended with status $status" >&2
    exit 1
  fi
  last="$(find "$shots/$name" -name '*.png' | sort | tail -n 1)"
  cp "$last" "$references/$name.png"
  echo "record_reference: $name.png is shot $(basename "$last") (status $status)"
done
"$root/tools/make_pictures.sh"
