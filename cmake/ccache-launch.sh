#!/bin/sh
# The compiler launcher: ccache, with each precompiled header known to it by
# what it is made of instead of by its bytes.
#   ccache-launch.sh <ccache> <source dir> <compiler> <arguments...>
#
# g++ does not write the same precompiled header twice (the bytes differ from
# build to build of the same input), and ccache hashes the header into every
# compile that uses it: a header built once more (another clone, a cold cache,
# two builds at once) made every compile after it a miss, and every compile
# hashed 100-150 MB. After building a header this writes <header>.sum, the
# digest of its command line (checkout-relative) and of every file it read;
# ccache hashes that file instead of the header (pch_external_checksum).
set -u
ccache=$1
source_dir=$2
shift 2

# A build from any checkout shares the cache: paths under the checkout are
# hashed relative to it.
: "${CCACHE_BASEDIR:=$source_dir}"
: "${CCACHE_NOHASHDIR:=1}"
export CCACHE_BASEDIR CCACHE_NOHASHDIR
# Precompiled headers are cacheable only with this sloppiness; without it
# ccache passes every compile through.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_PCH_EXTSUM=true

# ccache leaves an argument passed through -Xclang as it stands, and CMake
# names clang's precompiled header there by its absolute path in the build
# folder: every clang compile then named its checkout. Such a path is given
# relative to the build folder (the compile's working folder) instead.
here=$(pwd -P)
n=$#
out=
depfile=
prev=
for a in "$@"; do
  case $prev in
    -o) out=$a ;;
    -MF) depfile=$a ;;
    -Xclang)
      case $a in
        "$here"/*) a=${a#"$here"/} ;;
        "$PWD"/*) a=${a#"$PWD"/} ;;
      esac ;;
  esac
  set -- "$@" "$a"
  prev=$a
done
shift "$n"
case $out in
  *.gch|*.pch) ;;
  *) exec "$ccache" "$@" ;;
esac

# A header rebuilt without its digest written must not be taken for the one
# the old digest named.
rm -f "$out.sum"
case $out in
  # clang records in its header the absolute path of every file it read and
  # checks them at each use: a header from another checkout's build names
  # that checkout's files. So clang's header is always built here (its
  # digest still lets the compiles that use it hit).
  *.pch) "$@" || exit $? ;;
  *) "$ccache" "$@" || exit $? ;;
esac
[ -n "$depfile" ] && [ -f "$depfile" ] || exit 0

base=${CCACHE_BASEDIR%/}/
{
  # The checkout's folder goes wherever it stands (-I<folder>/src too).
  printf '%s\n' "$@" | awk -v b="$base" '{ while ((i = index($0, b)) > 0) $0 = substr($0, 1, i - 1) substr($0, i + length(b)); print }'
  # The dependency file: "target: file file \" over several lines.
  sed -e 's/^[^:]*://' -e 's/\\$//' "$depfile" | tr ' ' '\n' | while IFS= read -r f; do
    [ -n "$f" ] || continue
    if [ -f "$f" ]; then
      cat "$f"
    else
      printf 'unreadable %s\n' "$f"
    fi
  done
} | sha256sum >"$out.sum.tmp" && mv -f "$out.sum.tmp" "$out.sum"
