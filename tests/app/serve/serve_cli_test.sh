#!/usr/bin/env bash
# The program end to end: `tespr passwd` keeps only a hash, `tespr serve` refuses an open address without
# TLS, serves loopback with the clerk's password, and stops cleanly on SIGTERM.
set -euo pipefail
tespr=$1
source "$(dirname "$0")/shell_test_lib.sh"

# TESPR_DEMO_COMPANY names a demo company already made (CTest's app.demo): copied rather than made again.
if [[ -n ${TESPR_DEMO_COMPANY:-} ]]; then
  cp -r "$TESPR_DEMO_COMPANY" "$work/co"
else
  "$tespr" demo "$work/co" >/dev/null
fi
cd "$work/co"
printf 'one\ntwo\n' | "$tespr" passwd DEM 2>/dev/null && fail "two different passwords were taken"
printf 'pw\npw\n' | "$tespr" passwd ZZZ 2>/dev/null && fail "a user the company lacks got a password"
printf 'open sesame\nopen sesame\n' | "$tespr" passwd DEM >/dev/null
hash=$(sqlite3 secrets.db "SELECT hash FROM user_passwords WHERE userid = 'DEM'")
[[ $hash == '$argon2id$'* ]] || fail "no Argon2id hash kept"
grep -rqa 'open sesame' . && fail "the password is kept in the clear"

out=$("$tespr" serve "$work/co" --listen 0.0.0.0:0 2>&1) && fail "served an open address without TLS"
[[ $out == *"needs TLS"* ]] || fail "unexpected refusal: $out"

"$tespr" serve "$work/co" --listen 127.0.0.1:0 >"$work/out" 2>"$work/log" &
server=$!
for _ in $(seq 100); do
  grep -q '^serving' "$work/out" && break
  sleep 0.05
done
address=$(sed -n 's/^serving .* at \(http:[^ ]*\)$/\1/p' "$work/out")
[[ -n $address ]] || fail "no address printed"
# The demo company's mail server runs beside it, where its Email Server Setup sends.
mail_port=$(sed -n 's/^Port=//p' ZWSetup.ini | head -n 1)
grep -q "^the demo's mail server takes the vouchers at 127.0.0.1:$mail_port," "$work/out" ||
  fail "no demo mail server at port $mail_port: $(cat "$work/out")"
origin=${address%/}
code=$(curl -s -o /dev/null -w '%{http_code}' -H "Origin: $origin" -H 'Content-Type: application/json' \
  --data '{"user":"DEM","password":"open sesame"}' "${address}api/signin")
[[ $code == 200 ]] || fail "sign-in answered $code"
# A second server on the same port is told which address is busy and how to choose another.
port=${origin##*:}
out=$("$tespr" serve "$work/co" --listen "127.0.0.1:$port" 2>&1) && fail "served on a port already in use"
[[ $out == *"cannot listen on 127.0.0.1:$port"*"--listen ADDR:PORT"* ]] || fail "a busy port was not told plainly: $out"
kill -TERM "$server"
wait "$server" || fail "the server did not stop cleanly on SIGTERM"
server=
grep -q '^stopped' "$work/out" || fail "the server did not say it stopped"
grep -q 'open sesame' "$work/log" && fail "the password reached the log"

# Under TLS the cookie is Secure and browsers are told to keep to TLS.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout "$work/key.pem" -out "$work/cert.pem" \
  2>/dev/null
"$tespr" serve "$work/co" --listen 127.0.0.1:0 --tls-cert "$work/cert.pem" --tls-key "$work/key.pem" \
  >"$work/out" 2>"$work/log" &
server=$!
for _ in $(seq 100); do
  grep -q '^serving' "$work/out" && break
  sleep 0.05
done
address=$(sed -n 's/^serving .* at \(https:[^ ]*\)$/\1/p' "$work/out")
[[ -n $address ]] || fail "no https address printed"
headers=$(curl -s -k -D - -o /dev/null -H "Origin: ${address%/}" -H 'Content-Type: application/json' \
  --data '{"user":"DEM","password":"open sesame"}' "${address}api/signin")
grep -qi '^set-cookie: tespr_session=[0-9a-f]*; .*Secure' <<<"$headers" || fail "no Secure cookie under TLS: $headers"
grep -qi '^strict-transport-security:' <<<"$headers" || fail "no HSTS under TLS"
kill -TERM "$server"
wait "$server" || fail "the TLS server did not stop cleanly"
server=
echo ok
