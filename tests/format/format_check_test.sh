#!/usr/bin/env bash
# format_check_test.sh SCRIPT: runs `SCRIPT --check` on a folder holding one
# file laid out as .clang-format wants and one that is not, then formats the
# folder and checks again. Exits 77 when SCRIPT does (no clang-format 14).
set -uo pipefail
script="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cat >"$dir/tidy.cpp" <<'CPP'
int twice(int value) {
    return value * 2;
}
CPP
cat >"$dir/untidy.cpp" <<'CPP'
int  thrice( int value ){return value*3;}
CPP
cp "$dir/tidy.cpp" "$dir/tidy.expected"

output="$(bash "$script" --check "$dir" 2>&1)"
status=$?
[[ $status -eq 77 ]] && { echo "$output"; exit 77; }
echo "$output"
[[ $status -eq 1 ]] || fail "--check exited with $status, expected 1"
grep -q "untidy.cpp" <<<"$output" || fail "--check does not name untidy.cpp"
grep -q "tidy.cpp" <<<"$(grep -v untidy.cpp <<<"$output")" && fail "--check names tidy.cpp"

bash "$script" "$dir" || fail "formatting the folder failed"
cmp -s "$dir/tidy.cpp" "$dir/tidy.expected" || fail "formatting changed tidy.cpp"
output="$(bash "$script" --check "$dir" 2>&1)" || fail "--check after formatting: $output"
echo "$output"
