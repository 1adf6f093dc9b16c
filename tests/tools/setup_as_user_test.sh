#!/usr/bin/env bash
# scripts/setup run by an ordinary user on a machine without sudo, with
# packages missing: it installs nothing, names the packages and the command
# to run as root, and exits 1 (not 127).
#   setup_as_user_test.sh SOURCE_DIR
set -uo pipefail
root="$1"
fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT
# No package installed, an ordinary user, and no sudo on the PATH.
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$fake/id"
chmod +x "$fake/dpkg-query" "$fake/id"
for tool in bash sh cat grep dirname; do ln -s "$(command -v $tool)" "$fake/$tool"; done
out="$(PATH="$fake" "$fake/bash" "$root/scripts/setup" --play </dev/null 2>&1)"
rc=$?
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
[ "$rc" -eq 1 ] || fail "exit code $rc, not 1"
grep -q "these Debian packages are missing: build-essential" <<<"$out" || fail "no list of packages"
grep -q "su -c 'apt-get update && apt-get install -y build-essential" <<<"$out" || fail "no command to run as root"
grep -q "command not found" <<<"$out" && fail "a command was not found"
echo "setup as an ordinary user: told what to install"
