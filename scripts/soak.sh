#!/usr/bin/env bash
# Plays many seeded games of the computer against a random legal mover,
# headless, in both rule sets, and prints the figures: games, moves, the
# computer's fallback moves, how often white may take the piece it just moved
# (and how often only along a line through the cell it left, or with no black
# piece to take back) or its king (in how many games, and how often although
# some legal black move kept it safe), and any fault (an illegal or missing
# move, a hang, a broken registry). Usage: scripts/soak.sh [-j JOBS] [GAMES_PER_RULE_SET]
# (JOBS: the build's parallel jobs, CMAKE_BUILD_PARALLEL_LEVEL by default)
set -euo pipefail
cd "$(dirname "$0")/.."
while getopts j: opt; do
  case $opt in
    j) export CMAKE_BUILD_PARALLEL_LEVEL=$OPTARG ;;
    *) echo "usage: scripts/soak.sh [-j JOBS] [GAMES_PER_RULE_SET]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target orb_tests >/dev/null
ORB_SOAK_GAMES="${1:-1000}" build/release/tests/orb_tests --gtest_filter='Soak.*'
