#!/usr/bin/env bash
# tests/run/RunRenderTest.sh REPOSITORY BUILD_DIR: `run render` called from folders other than the
# repository, with relative paths, draws what the tool given absolute paths draws.
#
# A scratch folder holds sub/graph.graphml, whose texture sub/textures/checker.png is named
# relative to the GraphML file. From the scratch folder and from a folder beside sub/,
# REPOSITORY/run render must exit 0, print the picture's path as given, write the picture where
# the relative -o (or the default graph.png) names it in the caller's folder, and write the same
# bytes as BUILD_DIR's orlenta-render run with absolute paths from /. That picture must differ
# from the graph drawn without its texture, so the texture was found and drawn. The script runs
# the tool BUILD_DIR has built (ORLENTA_RUN_BUILD_DIR) and builds nothing.
set -euo pipefail
repo=$1
build=$2
tool=$build/apps/orlenta-render/orlenta-render

fail() {
  echo "RunRenderTest: $*" >&2
  exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/sub/textures" "$scratch/out" "$scratch/beside/pictures" "$scratch/bare"
cp "$repo/tests/run/data/textured.graphml" "$scratch/sub/graph.graphml"
cp "$repo/apps/orlenta-render/sample/checker.png" "$scratch/sub/textures/checker.png"
cp "$repo/tests/run/data/textured.graphml" "$scratch/bare/graph.graphml"  # no texture beside it

# run_render FOLDER EXPECTED_PICTURE ARGS...: run render in FOLDER with ARGS, which must succeed
# silently on standard error, print EXPECTED_PICTURE and write it there as a PNG. The tool is
# the one in runBuild, which is relative to FOLDER when it is a relative path.
runBuild=$build
run_render() {
  local folder=$1 picture=$2
  shift 2
  local status=0
  (cd "$folder" && ORLENTA_RUN_BUILD_DIR=$runBuild "$repo/run" render "$@" \
      >"$scratch/stdout" 2>"$scratch/stderr") || status=$?
  [ "$status" -eq 0 ] || fail "run render $* in $folder: exit status $status, expected 0;" \
      "standard error: $(cat "$scratch/stderr")"
  [ ! -s "$scratch/stderr" ] || fail "run render $* in $folder wrote to standard error:" \
      "$(cat "$scratch/stderr")"
  [ "$(cat "$scratch/stdout")" = "$picture" ] || fail "run render $* in $folder printed" \
      "'$(cat "$scratch/stdout")', expected '$picture'"
  [ -f "$folder/$picture" ] || fail "run render $* in $folder: no picture at $folder/$picture"
  [ "$(head -c 8 "$folder/$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
      fail "$folder/$picture does not start with the PNG signature"
}

# The reference: the built tool itself, absolute paths, run from /.
(cd / && "$tool" "$scratch/sub/graph.graphml" -o "$scratch/direct.png" --size 96x48 >/dev/null) ||
    fail "$tool $scratch/sub/graph.graphml failed"
(cd / && "$tool" "$scratch/bare/graph.graphml" -o "$scratch/bare.png" --size 96x48 \
    >/dev/null 2>&1) || fail "$tool $scratch/bare/graph.graphml failed"
! cmp -s "$scratch/direct.png" "$scratch/bare.png" ||
    fail "the textured graph draws the same as without its texture; expected the checker drawn"

run_render "$scratch" out/pic.png sub/graph.graphml -o out/pic.png --size 96x48
cmp "$scratch/direct.png" "$scratch/out/pic.png" || fail "out/pic.png differs from direct.png"

run_render "$scratch/beside" pictures/pic.png ../sub/graph.graphml -o pictures/pic.png --size 96x48
cmp "$scratch/direct.png" "$scratch/beside/pictures/pic.png" ||
    fail "beside/pictures/pic.png differs from direct.png"

# No -o: graph.png in the caller's folder; the build folder named relative to it too.
ln -s "$build" "$scratch/beside/build"
runBuild=build
run_render "$scratch/beside" graph.png ../sub/graph.graphml --size 96x48
cmp "$scratch/direct.png" "$scratch/beside/graph.png" || fail "beside/graph.png differs from direct.png"

# A build folder without the tool is named, and nothing runs.
status=0
(cd "$scratch" && ORLENTA_RUN_BUILD_DIR=bare "$repo/run" render sub/graph.graphml -o never.png \
    >/dev/null 2>"$scratch/stderr") || status=$?
[ "$status" -eq 1 ] || fail "ORLENTA_RUN_BUILD_DIR=bare: exit status $status, expected 1"
expected="run: ORLENTA_RUN_BUILD_DIR is 'bare'; expected a build folder with"
expected+=" apps/orlenta-render/orlenta-render built in it"
[ "$(cat "$scratch/stderr")" = "$expected" ] ||
    fail "ORLENTA_RUN_BUILD_DIR=bare: standard error '$(cat "$scratch/stderr")', expected '$expected'"
[ ! -e "$scratch/never.png" ] || fail "ORLENTA_RUN_BUILD_DIR=bare wrote never.png"
