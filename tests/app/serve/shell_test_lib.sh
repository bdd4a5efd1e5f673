# What the served program's shell tests share: a scratch folder and a server that go when the test ends,
# and how a test fails. Sourced after `set -euo pipefail`.
work=$(mktemp -d)
server=
cleanup() {
  [[ -n $server ]] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
