#!/usr/bin/env bash
# Reads the hardening of a built program back from its file (see
# VELUNOR_HARDENING in cmake/VelunorCompilerOptions.cmake); stripped or not.
# Usage: hardening-check.sh [--fortified] [--cf-protection] FILE...
#   An ELF program (Linux): position-independent (PIE), a GNU_RELRO segment,
#   relocations bound at start (BIND_NOW), the stack protector's
#   __stack_chk_fail imported; with --fortified a checked function of the C
#   library (__*_chk) imported; with --cf-protection (x86-64) an endbr64 for
#   every two returns at least, as -fcf-protection puts at each function a
#   call or jump may reach.
#   A PE image (Windows): DllCharacteristics with HIGH_ENTROPY_VA,
#   DYNAMIC_BASE and NX_COMPAT, and the stack protector's __stack_chk_fail
#   imported, or linked in (its symbol, or in a stripped image its message).
# Prints a line per check; exits with 1 after any failure, 2 on a file that
# is neither.
set -u
fortified=no cf_protection=no
while [ $# -gt 0 ]; do
  case $1 in
    --fortified) fortified=yes ;;
    --cf-protection) cf_protection=yes ;;
    *) break ;;
  esac
  shift
done
[ $# -gt 0 ] || { echo "usage: $0 [--fortified] [--cf-protection] FILE..." >&2; exit 2; }
export LC_ALL=C
failures=0
check() {  # FILE WHAT CONDITION-STATUS DETAIL
  if [ "$3" -eq 0 ]; then
    echo "ok: $(basename "$1"): $2"
  else
    echo "FAIL: $1: $2 ($4)"
    failures=$((failures + 1))
  fi
}
pe_objdump() {
  local tool
  for tool in x86_64-w64-mingw32-objdump objdump; do
    if command -v "$tool" >/dev/null && "$tool" -p "$1" >/dev/null 2>&1; then
      "$tool" "${@:2}" "$1"
      return
    fi
  done
  echo "no objdump that reads $1" >&2
  return 1
}
pe_nm() {
  local tool
  for tool in x86_64-w64-mingw32-nm nm; do
    command -v "$tool" >/dev/null && "$tool" "$1" 2>/dev/null && return
  done
}

for file in "$@"; do
  if [ ! -f "$file" ]; then
    echo "FAIL: $file: no such file"
    failures=$((failures + 1))
    continue
  fi
  magic=$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')
  if [ "$magic" = 7f454c46 ]; then
    header=$(readelf -hW "$file")
    dynamic=$(readelf -dW "$file")
    imports=$(readelf --dyn-syms -W "$file" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
    grep -q 'Type: *DYN' <<<"$header" && grep -q 'FLAGS_1.*PIE' <<<"$dynamic"
    check "$file" "position-independent (PIE)" $? "$(grep 'Type:' <<<"$header"), $(grep FLAGS_1 <<<"$dynamic")"
    readelf -lW "$file" | grep -q GNU_RELRO
    check "$file" "relocations read-only after start (GNU_RELRO)" $? "no GNU_RELRO segment"
    grep -Eq '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic"
    check "$file" "bound at start (BIND_NOW)" $? "$(grep -E 'FLAGS' <<<"$dynamic" | tr -s ' ')"
    grep -qx __stack_chk_fail <<<"$imports"
    check "$file" "stack protector (__stack_chk_fail)" $? "not imported"
    if [ $fortified = yes ]; then
      checked=$(grep -E '^__.+_chk$' <<<"$imports" | grep -vx __stack_chk_fail | tr '\n' ' ')
      [ -n "$checked" ]
      check "$file" "fortified functions (${checked% })" $? "no __*_chk function imported"
    fi
    if [ $cf_protection = yes ]; then
      counts=$(objdump -d --no-show-raw-insn "$file" |
        awk '$2 == "endbr64" { e++ } $2 ~ /^retq?$/ { r++ } END { print e + 0, r + 0 }')
      read -r landings returns <<<"$counts"
      [ $((landings * 2)) -ge "$returns" ] && [ "$landings" -gt 0 ]
      check "$file" "control-flow protection ($landings endbr64, $returns returns)" $? \
        "fewer than one endbr64 for every two returns"
    fi
  elif [ "${magic:0:4}" = 4d5a ]; then
    headers=$(pe_objdump "$file" -p) || { failures=$((failures + 1)); continue; }
    for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
      grep -Eq "^[[:space:]]+$flag\$" <<<"$headers"
      check "$file" "DllCharacteristics $flag" $? "$(grep -A8 DllCharacteristics <<<"$headers" | tr -s ' \n' ' ')"
    done
    if grep -Eq '[[:space:]]__stack_chk_fail$' <<<"$headers"; then
      check "$file" "stack protector (__stack_chk_fail imported)" 0 ""
    elif pe_nm "$file" | grep -Eq ' T __stack_chk_fail$'; then
      check "$file" "stack protector (__stack_chk_fail linked in)" 0 ""
    else
      grep -aq 'stack smashing detected' "$file"
      check "$file" "stack protector (linked in, stripped: its message)" $? \
        "__stack_chk_fail neither imported nor linked in"
    fi
  else
    echo "FAIL: $file: neither an ELF nor a PE file"
    exit 2
  fi
done
exit $((failures > 0))
