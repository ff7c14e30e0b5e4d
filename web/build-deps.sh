#!/usr/bin/env bash
# Builds the libraries the browser build links, once, into build/web-deps/prefix.
#
# Every source comes from Debian's source packages, fetched by apt with a configuration of
# this folder's own (its sources list, package lists and cache live under build/web-deps/apt),
# so the machine's apt set-up is never touched and the same archive that gives the native
# build its -dev packages gives the web build its sources. Recast/Detour is the exception in
# suite only: bookworm's archive no longer serves its 1.5.1 tarball, so unstable's 1.6.0 is
# used; its navmesh traces match the native build's.
#
# nlohmann-json, glm and stb are header-only: their Debian headers are linked into the
# prefix, and stb's image reading and writing are compiled once here.
#
#   web/build-deps.sh [DIR]    DIR defaults to build/web-deps
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(realpath -m "${1:-build/web-deps}")
prefix=$root/prefix
jobs=${JOBS:-3}
export EMCC_SKIP_SANITY_CHECK=1

# Bumped whenever a library, its version or its build flags change, so an old prefix is rebuilt.
stamp_text="sdl2-2.26.5 bullet-3.24 recast-1.6.0 pugixml-1.13 imgui-1.86 stb flags-2"
if [ "$(cat "$prefix/.built" 2>/dev/null)" = "$stamp_text" ]; then
  echo "web dependencies already built in $prefix"
  exit 0
fi

apt_dir=$root/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$root/src"
cat >"$apt_dir/sources.list" <<'LIST'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian unstable main
LIST
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1"
)

# fetch PACKAGE/SUITE TARBALL: downloads the package's source files (apt checks each
# against the signed index) unless the original tarball is already here.
fetch() {
  local package=$1 tarball=$2
  [ -f "$root/src/$tarball" ] && return 0
  [ -f "$apt_dir/updated" ] || { apt-get "${apt_options[@]}" update -qq && touch "$apt_dir/updated"; }
  # Unstable's .dsc of recastnavigation is not served, though its tarballs are: the
  # tarball is what is needed, and apt has checked it by then.
  local log=$root/src/${package%%/*}.fetch.log
  (cd "$root/src" && apt-get "${apt_options[@]}" source --download-only -qq "$package") >"$log" 2>&1 || true
  if [ ! -f "$root/src/$tarball" ]; then
    cat "$log" >&2
    echo "cannot fetch $tarball (the source of $package) from Debian's archive" >&2
    exit 1
  fi
}

fetch libsdl2/bookworm libsdl2_2.26.5+dfsg.orig.tar.gz
fetch bullet/bookworm bullet_3.24+dfsg.orig.tar.xz
fetch pugixml/bookworm pugixml_1.13.orig.tar.gz
fetch imgui/bookworm imgui_1.86+ds.orig.tar.xz
fetch recastnavigation/unstable recastnavigation_1.6.0+dfsg.orig.tar.gz

# unpack TARBALL FOLDER: a fresh copy of the source, so a half-built one never lingers.
unpack() {
  rm -rf "$root/src/$2"
  tar -xf "$root/src/$1" -C "$root/src"
}
unpack libsdl2_2.26.5+dfsg.orig.tar.gz SDL2-2.26.5
unpack bullet_3.24+dfsg.orig.tar.xz bullet3-3.24
unpack pugixml_1.13.orig.tar.gz pugixml-1.13
unpack imgui_1.86+ds.orig.tar.xz imgui-1.86
unpack recastnavigation_1.6.0+dfsg.orig.tar.gz recastnavigation-1.6.0

rm -rf "$prefix" "$root/build"
mkdir -p "$prefix/include" "$prefix/lib"

# cmake_build FOLDER ARGS...: configures, builds and installs one library into the prefix.
cmake_build() {
  local source=$root/src/$1
  shift
  local dir=$root/build/$(basename "$source")
  echo "building $(basename "$source") for the web..."
  emcmake cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log" >&2; exit 1; }
  cmake --build "$dir" -j "$jobs" >"$dir.build.log" 2>&1 || { tail -40 "$dir.build.log" >&2; exit 1; }
  cmake --install "$dir" >/dev/null
}
mkdir -p "$root/build"

cmake_build SDL2-2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_build bullet3-3.24 -DBUILD_BULLET3=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_SHARED_LIBS=OFF
cmake_build recastnavigation-1.6.0 -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
cmake_build pugixml-1.13 -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF

# Dear ImGui has no build of its own: the core, the SDL2 and OpenGL ES 3 backends and the
# std::string helpers, laid out as Debian installs them (include/imgui, with backends/).
echo "building imgui-1.86 for the web..."
imgui=$root/src/imgui-1.86
mkdir -p "$prefix/include/imgui/backends" "$root/build/imgui"
cp "$imgui"/*.h "$prefix/include/imgui/"
cp "$imgui"/misc/cpp/imgui_stdlib.h "$prefix/include/imgui/"
cp "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/backends/"
objects=()
for source in "$imgui"/imgui.cpp "$imgui"/imgui_draw.cpp "$imgui"/imgui_tables.cpp "$imgui"/imgui_widgets.cpp \
  "$imgui"/misc/cpp/imgui_stdlib.cpp "$imgui"/backends/imgui_impl_sdl.cpp "$imgui"/backends/imgui_impl_opengl3.cpp; do
  object=$root/build/imgui/$(basename "$source" .cpp).o
  em++ -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$imgui" -I"$prefix/include/SDL2" -c "$source" -o "$object"
  objects+=("$object")
done
emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"

# The header-only libraries, from their Debian packages.
for headers in /usr/include/nlohmann /usr/include/glm /usr/include/stb; do
  [ -d "$headers" ] || { echo "missing $headers: install the project's packages (./run deps)" >&2; exit 1; }
  ln -sfn "$headers" "$prefix/include/$(basename "$headers")"
done
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n' \
  >"$root/build/stb.c"
emcc -O2 -I"$prefix/include" -c "$root/build/stb.c" -o "$root/build/stb.o"
emar rcs "$prefix/lib/libstb.a" "$root/build/stb.o"

echo "$stamp_text" >"$prefix/.built"
echo "web dependencies built in $prefix"
