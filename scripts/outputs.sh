#!/usr/bin/env bash
# Writes everything a version of the game shows to the outside into one
# folder, so that two versions (before and after a change that must change
# no behaviour) are compared by `diff -r A/out B/out`:
#   scenarios/        every scenario script as the tests run it: its output and exit status
#   scenarios-log/    the same with `log` after every command
#   scenarios-fields/ the same with the log, sounds, pending calls, registry,
#                     census and every field printed after every command
#   generated/        every run of the game that the tests make (the scripts
#                     they write, the online games of two processes, the
#                     window runs): its arguments, its script (unless written
#                     through a pipe) and what it printed, with what differs
#                     from run to run (ports, process ids, temporary paths,
#                     times, how often a test asked) replaced by fixed words
#   pictures.txt      a checksum of every picture those runs saved
#   tests.txt         which tests passed, failed or were skipped
#   soak.txt          the soak's figures for SOAK_GAMES seeded games a rule
#                     set (20 by default), its times left out
# Usage: scripts/outputs.sh OUT [SOURCE]
#   OUT     the folder to write; the build goes to OUT/build
#   SOURCE  the source tree to build (this one by default), e.g. one made by
#           `git worktree add` or `git archive` of the commit to compare with;
#           it is copied first (to OUT/source), so it may change meanwhile
set -euo pipefail
export LC_ALL=C
[ $# -ge 1 ] || { echo "usage: scripts/outputs.sh OUT [SOURCE]" >&2; exit 2; }
here="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$1"
out_root="$(cd "$1" && pwd)"
source="$out_root/source"
rm -rf "$source"
mkdir -p "$source"
tar -C "${2:-$here}" --exclude=./build --exclude=./.git -cf - . | tar -C "$source" -xf -
# A test's folder of scripts and pictures is kept after it passes, so that
# its pictures are counted below.
[ -f "$source/tests/support/scratch.h" ] &&
  sed -i 's/if (::testing::Test::HasFailure()) return;/return;/' "$source/tests/support/scratch.h"
build="$out_root/build"
out="$out_root/out"
tmp="$out_root/tmp"
games="${SOAK_GAMES:-20}"
"$here/scripts/setup.sh"
# A home and data folder of its own: the wins the runs count start from no
# score file.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$tmp/data" HOME="$tmp/home"

# The same link addresses as ./check: the tests press the menu's link buttons.
links=(-DcommunityForumUrl=https://forum.example.org/orbchess -DsocialGroupUrl=https://group.example.org/orbchess
       -DotherGameStoreUrl=https://store.example.org/other -DexpansionStoreUrl=https://store.example.org/expansion)
# A build made from another source folder starts again.
grep -qs "^CMAKE_HOME_DIRECTORY:INTERNAL=$source\$" "$build/CMakeCache.txt" || rm -rf "$build"
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORB_BENCH=OFF "${links[@]}" >/dev/null
cmake --build "$build" --target orbchess orb_tests >/dev/null
game="$build/orbchess"
[ -f "$build/orbchess.real" ] && mv "$build/orbchess.real" "$game"
rm -rf "$out" "$tmp"
mkdir -p "$out"/{scenarios,scenarios-log,scenarios-fields,generated} "$tmp"/{records,variants,tests,home}

# ---- Scenarios, plainly and with what is printed after every command.
# The field names as the program lists them; a version that cannot list them
# (before the driver's `fields`) is asked through ORB_FIELDS_FROM, another
# build of the game, so that both versions print the same fields.
fields=$(echo fields | "${ORB_FIELDS_FROM:-$game}" --headless) ||
  { echo "outputs.sh: $game cannot list its fields: set ORB_FIELDS_FROM to a game that can" >&2; exit 1; }
after_log="log"
after_fields="log
sounds
pending
state
census
$(for f in $fields; do echo "get $f"; done)"
# The script with the given lines after each of its commands (a line that is
# neither blank nor a comment).
variant() {
  awk -v after="$2" '{ print } /^[[:space:]]*[^#[:space:]]/ { print after }' "$1"
}
run_scenario() {  # script, output folder
  local name status
  name="$(basename "$1" .orb)"
  status=0
  (cd "$tmp" && "$game" --headless --seed 1 --script "$1") >"$2/$name.out" 2>"$2/$name.err" || status=$?
  echo "$status" >"$2/$name.status"
}
for script in "$source"/tests/scenarios/*.orb; do
  name="$(basename "$script" .orb)"
  run_scenario "$script" "$out/scenarios"
  variant "$script" "$after_log" >"$tmp/variants/$name.orb"
  run_scenario "$tmp/variants/$name.orb" "$out/scenarios-log"
  variant "$script" "$after_fields" >"$tmp/variants/$name.orb"
  run_scenario "$tmp/variants/$name.orb" "$out/scenarios-fields"
done

# ---- The runs of the game that the tests make, each recorded by a stand-in
# for the executable that keeps its arguments, its script and its output,
# and then becomes the game itself (same process, so the tests can stop it).
# Two tests fail here, alike for every version: the install test installs
# the stand-in, whose game then finds its font elsewhere, and the credits'
# library test asks ldd for the libraries of the stand-in, a script.
mv "$game" "$game.real"
cat >"$game" <<EOF
#!/usr/bin/env bash
record="$tmp/records/\$(date +%s%N)-\$\$"
mkdir -p "\$record"
printf '%s\n' "\$@" >"\$record/args"
previous=""
for a in "\$@"; do
  # A script the test writes as it goes (a pipe) is left to the game.
  [ "\$previous" = --script ] && [ -f "\$a" ] && cp -- "\$a" "\$record/script" 2>/dev/null
  previous="\$a"
done
exec -a "\$0" "$game.real" "\$@" > >(exec tee "\$record/output") 2>&1
EOF
chmod +x "$game"
restore() {
  if [ -f "$game.real" ]; then mv -f "$game.real" "$game"; fi
}
trap restore EXIT
tests_status=0
# ScoreFileLocation, in versions that do not put the environment back after
# it, points HOME elsewhere for the tests after it (whose wins would then add
# to a score file that outlives the run): it runs last.
(cd "$build/tests" && TEST_TMPDIR="$tmp/tests" ./orb_tests --gtest_filter='-Soak.*:ScoreFileLocation.*' \
  >"$tmp/tests.log" 2>&1) || tests_status=$?
(cd "$build/tests" && ./orb_tests --gtest_filter='ScoreFileLocation.*' >>"$tmp/tests.log" 2>&1) || tests_status=$?
sed -n 's/^\[ *\(OK\|FAILED\|SKIPPED\) *\] \([^ ]*\).*/\1 \2/p' "$tmp/tests.log" | sort -u >"$out/tests.txt"
echo "status $tests_status" >>"$out/tests.txt"

# Fixed words for what differs from run to run: the temporary folder, the
# process id or random letters a test puts into a folder name, a port chosen at run time (the
# one a script hosts on or joins, the command line's --host/--join, the one
# the game says it hosts on or connects to, which is all there is of a script
# written through a pipe, the port a player connects from), the time in the
# name of a damaged score file's copy (with the number that follows it when
# two copies fall in one second), the random ids of a save's temporary and
# journal files, the figures of the frame times (`--stats`)
# and, in a run whose script came through a pipe, how often a test asked its
# question before the answer changed: the clock's time in an answer (which
# runs in real time while the test asks) is a fixed word, and an answer given
# again alike is kept once.
normalise_record() {
  local record="$1" ports p
  ports=$( (cat "$record/script" 2>/dev/null || true; cat "$record/args" "$record/output" 2>/dev/null || true) | awk '
    /^host [0-9]+$/ || previous == "--host" && /^[0-9]+$/ { print $NF }
    /^join [^ ]+ [0-9]+$/ { print $3 }
    previous == "--join" && /:[0-9]+$/ { sub(/.*:/, ""); print }
    /^\[info\] network: hosting on port [0-9]+$/ { print $NF }
    /^\[info\] network: connecting to [^ ]*:[0-9]+$/ { sub(/.*:/, ""); print }
    { previous = $0 }' | sort -u)
  for f in args script output; do
    [ -f "$record/$f" ] || continue
    sed -i -e "s#$tmp/tests#TMP#g" -e "s#$build#BUILD#g" -e 's#\(TMP/[A-Za-z0-9_]*\)-[A-Za-z0-9]\+#\1-ID#g' \
      -e 's#\(connects from [0-9.]*\):[0-9]\+#\1:PORT#' -e 's#^\(stats frames=[0-9]*\) .*#\1 (times)#' \
      -e 's#\(\.damaged-\)[0-9]\{8\}T[0-9]\{6\}Z\(\.[0-9]\+\)\?#\1TIME#g' \
      -e 's#\(\.\(tmp\|wins\)\.\)[0-9a-f]\{16\}#\1ID#g' "$record/$f"
    for p in $ports; do sed -i "s/\b$p\b/PORT/g" "$record/$f"; done
  done
  # The stand-in without hard links says so on standard error from whichever
  # thread first calls link(), the score file's reading one among them, so
  # its line lands anywhere among the game's: it goes last.
  [ ! -f "$record/output" ] || {
    awk '/^no_link: / { held = held $0 "\n"; next } { print } END { printf "%s", held }' "$record/output" \
      >"$record/output.sorted"
    mv "$record/output.sorted" "$record/output"
  }
  # An answer (a line that is not the log's, with the lines its quotes hold)
  # right after the same answer is a poll's.
  [ -f "$record/script" ] || [ ! -f "$record/output" ] || {
    awk '
      { text = pending == "" ? $0 : pending "\n" $0 }
      gsub(/"/, "\"", text) % 2 == 1 { pending = text; next }
      { pending = "" }
      text !~ /^\[/ { gsub(/"[0-9]+:[0-9][0-9]"/, "\"CLOCK\"", text) }
      text !~ /^\[/ && text == last { next }
      { print text; last = text }
      END { if (pending != "") print pending }' "$record/output" >"$record/output.once"
    mv "$record/output.once" "$record/output"
  }
}
for record in "$tmp"/records/*; do
  [ -d "$record" ] || continue
  normalise_record "$record"
  key=$( (cat "$record/args"; echo ---; cat "$record/script" 2>/dev/null || true) | sha1sum | cut -c1-16)
  {
    echo "== args"; cat "$record/args"
    echo "== script"; cat "$record/script" 2>/dev/null || true
    echo "== output"; cat "$record/output" 2>/dev/null || true
  } >"$record/text"
  n=0
  # The same run made twice keeps both outputs, in a fixed order.
  while [ -e "$out/generated/$key.$n" ]; do n=$((n + 1)); done
  cp "$record/text" "$out/generated/$key.$n"
done
# Runs with the same arguments and script, numbered by their content.
for key in $(ls "$out/generated" | sed 's/\.[0-9]*$//' | sort -u); do
  files=("$out/generated/$key".*)
  [ ${#files[@]} -gt 1 ] || { mv "${files[0]}" "$out/generated/$key"; continue; }
  mkdir "$tmp/same"
  i=0
  for f in $(for g in "${files[@]}"; do echo "$(sha1sum <"$g" | cut -c1-16) $g"; done | sort | cut -d' ' -f2); do
    mv "$f" "$tmp/same/$key.$i"
    i=$((i + 1))
  done
  mv "$tmp/same"/* "$out/generated/"
  rmdir "$tmp/same"
done
(cd "$tmp/tests" && find . -name '*.png' -type f -exec sha1sum {} +) |
  sed 's#\(\./[A-Za-z0-9_]*\)-[A-Za-z0-9]\+/#\1-ID/#' | sort -k2 >"$out/pictures.txt"
restore

# ---- The soak: seeded games of the computer against a random mover and
# against itself; the reply times differ from run to run and are left out.
(cd "$build/tests" && ORB_SOAK_GAMES="$games" ./orb_tests --gtest_filter='Soak.*' 2>&1) |
  sed -n 's/, reply median.*//p' >"$out/soak.txt"
echo "Outputs in $out"
