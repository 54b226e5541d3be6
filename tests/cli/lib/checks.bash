# Shared checks of the command-line tests. The sourcing script sets `fail` and `err`
# (a temporary file for standard error) before calling them.
check() {  # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected [$2] got [$3]"
    fail=1
  fi
}
status() {  # name expected-status command...
  local name=$1 want=$2
  shift 2
  "$@" >/dev/null 2>"$err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: exit $got, expected $want"
    fail=1
  fi
  if [ "$want" != 0 ] && [ ! -s "$err" ]; then
    echo "FAIL $name: no message on stderr"
    fail=1
  fi
}
