#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's own source packages with Debian's emscripten,
# once: SDL2, SDL2_ttf with FreeType, SDL2_mixer, SDL2_image, Box2D, zlib and SQLite, installed into
# build/web-deps/prefix. emscripten's own ports fetch from the internet, so none is used.
#   scripts/web/deps.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
deps=$root/build/web-deps
prefix=$deps/prefix
mkdir -p "$deps/src" "$prefix"

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive

# Host tools: the compiler, the browser for the page test, and what unpacks source packages. A
# native C compiler and make too: SQLite's source tree builds its own generators before the
# amalgamation.
host_packages="emscripten chromium dpkg-dev build-essential cmake ninja-build tcl python3 nodejs npm"
missing=()
for p in $host_packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# nodejs from another repository may bring its own npm
if [[ " ${missing[*]} " == *" npm "* ]] && command -v npm >/dev/null; then
  missing=("${missing[@]/npm}")
fi
if ((${#missing[@]})) && [ -n "${missing[*]// /}" ]; then
  echo "web: installing ${missing[*]}"
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends ${missing[*]} >/dev/null
fi

# Source packages come from the same mirror as the binary ones.
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q Sources; then
  src_list=/etc/apt/sources.list.d/fortress-web-src.sources
  mirror=$(grep -hm1 -E '^URIs:.*/debian/?$' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}')
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  mirror=${mirror:-http://deb.debian.org/debian}
  echo "web: adding deb-src for $mirror $suite"
  $sudo_cmd tee "$src_list" >/dev/null <<SRC
Types: deb-src
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo_cmd apt-get update -qq
fi

# source package -> folder it unpacks into (glob)
fetch() {
  local pkg=$1
  if ! compgen -G "$deps/src/$pkg-[0-9]*/" >/dev/null; then
    (cd "$deps/src" && apt-get source -qq --download-only "$pkg" >/dev/null && dpkg-source -x --no-check ./"$pkg"_*.dsc >/dev/null)
  fi
  compgen -G "$deps/src/$pkg-[0-9]*/" | head -1
}

stamp() { [ -f "$deps/$1.done" ]; }
done_() { touch "$deps/$1.done"; }
jobs=${WEB_JOBS:-4}
ecm=(emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
     -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
build_cmake() {  # name source-dir cmake-args...
  local name=$1 src=$2; shift 2
  rm -rf "$deps/build-$name"
  "${ecm[@]}" -S "$src" -B "$deps/build-$name" "$@" >"$deps/$name.log" 2>&1
  cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/$name.log" 2>&1
  cmake --install "$deps/build-$name" >>"$deps/$name.log" 2>&1
}

if ! stamp zlib; then
  echo "web: zlib"
  # Debian's zlib source drops the files its CMake list names for Windows: compile it directly
  src=$(fetch zlib)
  rm -rf "$deps/build-zlib" && mkdir -p "$deps/build-zlib" "$prefix/lib" "$prefix/include"
  cp "$src/zconf.h.in" "$deps/build-zlib/zconf.h"
  (cd "$deps/build-zlib" && for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
      inffast inflate inftrees trees uncompr zutil; do emcc -O2 -I. -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o $f.o || exit 1; done &&
    emar rcs "$prefix/lib/libz.a" ./*.o) >"$deps/zlib.log" 2>&1
  cp "$src/zlib.h" "$deps/build-zlib/zconf.h" "$prefix/include/"
  done_ zlib
fi
if ! stamp sdl2; then
  echo "web: SDL2"
  build_cmake sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
  done_ sdl2
fi
if ! stamp freetype; then
  echo "web: FreeType"
  build_cmake freetype "$(fetch freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
  done_ freetype
fi
if ! stamp sdl2_ttf; then
  echo "web: SDL2_ttf"
  build_cmake sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  done_ sdl2_ttf
fi
if ! stamp sdl2_mixer; then
  echo "web: SDL2_mixer"
  # the game synthesises every sound: no decoder is needed
  build_cmake sdl2_mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  done_ sdl2_mixer
fi
if ! stamp sdl2_image; then
  echo "web: SDL2_image"
  build_cmake sdl2_image "$(fetch libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
  # PNG goes through the built-in stb and miniz code, but the package file still asks for libpng
  sed -i 's/^\( *\)find_dependency(PNG)/\1# built with stb: no libpng/' "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  done_ sdl2_image
fi
if ! stamp box2d; then
  echo "web: Box2D"
  build_cmake box2d "$(fetch box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  done_ box2d
fi
if ! stamp sqlite; then
  echo "web: SQLite"
  src=$(fetch sqlite3)
  rm -rf "$deps/build-sqlite" && mkdir -p "$deps/build-sqlite"
  # the amalgamation is made by the source tree's own tools (tclsh), then compiled with emscripten
  (cd "$deps/build-sqlite" && "$src/configure" --disable-tcl >"$deps/sqlite.log" 2>&1 &&
    make sqlite3.c >>"$deps/sqlite.log" 2>&1) || { tail -n 20 "$deps/sqlite.log"; exit 1; }
  (cd "$deps/build-sqlite" &&
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
      -DSQLITE_DEFAULT_FOREIGN_KEYS=1 >>"$deps/sqlite.log" 2>&1 &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/")
  done_ sqlite
fi
# nlohmann-json is headers only, installed with its CMake package file.
if ! stamp json; then
  build_cmake json "$(fetch nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
  done_ json
fi
# The browser test's driver: playwright-core from npm, the version the lock file pins.
if [ ! -d tests/web/node_modules/playwright-core ]; then
  echo "web: playwright-core for the browser test"
  (cd tests/web && npm ci --no-audit --no-fund --silent)
fi
echo "web: libraries ready in $prefix"
