#!/usr/bin/env bash
# scripts/serve.sh on a demo company whose clerk DEM has no password yet: two passwords that differ serve
# nothing, and a password typed twice serves at the address --listen names (port 0: any free port, printed).
# The script runs from a copy of the repository's scripts whose set-up and build do nothing, on this tespr.
set -euo pipefail
tespr=$1
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$(dirname "$0")/shell_test_lib.sh"

mkdir -p "$work/repo/scripts" "$work/repo/build/release/app" "$work/bin"
cp "$here/scripts/serve.sh" "$work/repo/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/repo/scripts/setup.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
chmod +x "$work/repo/scripts/setup.sh" "$work/bin/cmake"
ln -s "$tespr" "$work/repo/build/release/app/tespr"
export PATH="$work/bin:$PATH"

if [[ -n ${TESPR_DEMO_COMPANY:-} ]]; then
  cp -r "$TESPR_DEMO_COMPANY" "$work/co"
  # DEM without a password, as after scripts/demo.sh.
  [[ -f $work/co/secrets.db ]] && sqlite3 "$work/co/secrets.db" "DELETE FROM user_passwords WHERE userid = 'DEM'"
else
  "$tespr" demo "$work/co" >/dev/null
fi

# Two different passwords: told, and nothing served (the guard only ends a script that went on serving).
rc=0
printf 'one\ntwo\n' | timeout 60 "$work/repo/scripts/serve.sh" "$work/co" --listen 127.0.0.1:0 >"$work/out" 2>"$work/err" || rc=$?
[[ $rc == 1 ]] || fail "serve.sh ended with $rc after two different passwords: $(cat "$work/out" "$work/err")"
grep -q '^serving' "$work/out" && fail "served with two different passwords"
grep -q 'not serving' "$work/err" || fail "no word of why nothing is served: $(cat "$work/err")"

# The same password twice: served at the address asked for.
printf 'same one\nsame one\n' | "$work/repo/scripts/serve.sh" "$work/co" --listen 127.0.0.1:0 >"$work/out" 2>"$work/err" &
server=$!
for _ in $(seq 200); do
  grep -q '^serving' "$work/out" && break
  sleep 0.05
done
address=$(sed -n 's/^serving .* at \(http:[^ ]*\)$/\1/p' "$work/out")
[[ $address == http://127.0.0.1:* && $address != http://127.0.0.1:0/ ]] || fail "no free port printed: $(cat "$work/out" "$work/err")"
code=$(curl -s -o /dev/null -w '%{http_code}' -H "Origin: ${address%/}" -H 'Content-Type: application/json' \
  --data '{"user":"DEM","password":"same one"}' "${address}api/signin")
[[ $code == 200 ]] || fail "DEM's sign-in answered $code"
kill -TERM "$server"
wait "$server" || fail "the server did not stop cleanly"
server=
echo ok
