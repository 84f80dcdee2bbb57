#!/usr/bin/env bash
# Both games in a web browser: WebAssembly with WebGL 2, built with Debian's emscripten.
#
#   tools/web.sh          build, then serve the page on http://127.0.0.1:8080/ (PORT=N: another)
#   tools/web.sh build    build only; build/web/site/ then holds the page and its files
#   tools/web.sh test     build, then test the page in headless Chromium (web/test/)
#
# Run as root on Debian 12: it installs what it needs with apt-get (emscripten; for the test
# Chromium, and Playwright's driver with npm into build/web/npm). The libraries the game links
# (SDL2, Bullet, Box2D, SQLite, giflib) are built for the web from their Debian source packages: the
# script adds deb-src entries for the system's own bookworm sources, fetches them with
# apt-get source and builds them once into build/web/ (kept between runs; delete build/web/deps
# to build them anew). The first build takes about ten minutes, later ones only the game's.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
web="$root/build/web"
jobs="${JOBS:-$(nproc)}"
command="${1:-serve}"
case "$command" in
    build | serve | test) ;;
    *)
        echo "usage: tools/web.sh [build | serve | test]" >&2
        exit 2
        ;;
esac

say() { echo "web: $*" >&2; }

# emscripten's JavaScript tools find Debian's JavaScript packages (acorn) there; a Node.js that
# does not come from Debian does not look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# ---- packages ----

install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "web: needs root to install: ${missing[*]} (run it as root, or apt-get install them)" >&2
        exit 1
    fi
    say "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q || say "apt-get update failed; trying the existing package lists"
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The game's own build needs (headers the web build copies: the JSON library and stb), the
# toolchain, and what building the sources needs (dpkg-dev unpacks them, tcl makes SQLite's
# single-file source).
install_packages build-essential cmake make dpkg-dev tcl emscripten nlohmann-json3-dev libstb-dev

# ---- library sources, from Debian ----

# deb-src entries mirroring the system's bookworm deb entries (their addresses, suites and keys).
add_source_entries() {
    local list=/etc/apt/sources.list.d/nitrolane-web-src.sources
    [ -f "$list" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "web: needs root to add deb-src entries to apt's sources" >&2
        exit 1
    fi
    python3 - "$list" <<'PY'
import glob, re, sys
stanzas = []
for name in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(name).read()):
        if re.search(r"^Types:(.*\s)?deb(\s.*)?$", stanza, re.M) and "bookworm" in stanza:
            stanzas.append(re.sub(r"^Types:.*$", "Types: deb-src", stanza.strip(), flags=re.M))
try:
    for line in open("/etc/apt/sources.list"):
        m = re.match(r"\s*deb\s+(.*bookworm.*)", line)
        if m:
            uri, suite, *components = re.sub(r"\[[^]]*\]", "", m.group(1)).split()
            stanzas.append("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s"
                           % (uri, suite, " ".join(components)))
except FileNotFoundError:
    pass
if not stanzas:
    sys.exit("web: found no bookworm entries in apt's sources to mirror as deb-src")
open(sys.argv[1], "w").write("\n\n".join(stanzas) + "\n")
PY
    say "added deb-src entries for bookworm ($list)"
    apt-get update -q
}

# Unpacks Debian's source of package $1 into build/web/src/$1/ (once); prints its folder.
fetch_source() {
    local pkg="$1" dir="$web/src/$1"
    if ! compgen -G "$dir/*/debian/changelog" >/dev/null; then
        if [ -z "$(apt-cache showsrc "$pkg" 2>/dev/null)" ]; then
            add_source_entries >&2
        fi
        rm -rf "$dir"
        mkdir -p "$dir"
        (cd "$dir" && apt-get source -q "$pkg" >"$dir.log" 2>&1) || {
            echo "web: apt-get source $pkg failed; see $dir.log" >&2
            exit 1
        }
    fi
    local found
    found="$(dirname "$(compgen -G "$dir/*/debian/changelog" | head -n 1)")"
    dirname "$found"
}

# ---- libraries for the web, into build/web/sysroot ----

sysroot="$web/sysroot"
mkdir -p "$sysroot/include" "$sysroot/lib" "$web/deps"

# Runs the build of library $1 (the rest: a function and its arguments) unless the stamp
# says this recipe of this source version is built already.
build_once() {
    local name="$1" src="$2" recipe="$3"
    shift 3
    local version
    version="$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)"
    local stamp="$sysroot/.built-$name" want="$version $recipe"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
        return 0
    fi
    say "building $name $version for the web"
    local log="$web/deps/$name.log"
    if ! "$@" >"$log" 2>&1; then
        echo "web: building $name failed; the end of $log:" >&2
        tail -n 30 "$log" >&2
        exit 1
    fi
    echo "$want" >"$stamp"
}

cmake_library() {
    local name="$1" src="$2"
    shift 2
    rm -rf "$web/deps/$name"
    emcmake cmake -S "$src" -B "$web/deps/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$sysroot" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$web/deps/$name" -j"$jobs"
    cmake --install "$web/deps/$name"
}

# SQLite's single-file source is made from its tree by a native configure and tclsh.
sqlite_library() {
    local src="$1" out="$web/deps/sqlite3"
    rm -rf "$out"
    mkdir -p "$out"
    (cd "$out" && "$src/configure" --disable-tcl && make sqlite3.c)
    # No threads in the browser; no write-ahead log (it needs shared memory, and each commit
    # is then complete in the one file that the page keeps); no loadable extensions.
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL=1 -DSQLITE_OMIT_LOAD_EXTENSION=1 \
        -DSQLITE_DEFAULT_MEMSTATUS=0 -c "$out/sqlite3.c" -o "$out/sqlite3.o"
    rm -f "$sysroot/lib/libsqlite3.a"
    emar rcs "$sysroot/lib/libsqlite3.a" "$out/sqlite3.o"
    cp "$out/sqlite3.h" "$sysroot/include/"
}

# giflib's own makefile builds its library; the tree is copied so the source stays as fetched.
giflib_library() {
    local src="$1" out="$web/deps/giflib"
    rm -rf "$out"
    cp -r "$src" "$out"
    emmake make -C "$out" libgif.a CC=emcc AR=emar CFLAGS="-O2 -std=gnu99 -Wall"
    cp "$out/libgif.a" "$sysroot/lib/"
    cp "$out/gif_lib.h" "$sysroot/include/"
}

# Header-only libraries: the Debian packages' headers serve every platform.
header_libraries() {
    rm -rf "$sysroot/include/nlohmann" "$sysroot/include/stb" "$sysroot/share/cmake/nlohmann_json"
    cp -r /usr/include/nlohmann /usr/include/stb "$sysroot/include/"
    mkdir -p "$sysroot/share/cmake"
    cp -r /usr/share/cmake/nlohmann_json "$sysroot/share/cmake/"
}

sdl_src="$(fetch_source libsdl2)"
bullet_src="$(fetch_source bullet)"
box2d_src="$(fetch_source box2d)"
sqlite_src="$(fetch_source sqlite3)"
giflib_src="$(fetch_source giflib)"

build_once sdl2 "$sdl_src" "static-1" \
    cmake_library sdl2 "$sdl_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# C++ libraries use WebAssembly's exceptions, as the game does.
build_once box2d "$box2d_src" "static-wasm-eh-1" \
    cmake_library box2d "$box2d_src" -DCMAKE_CXX_FLAGS=-fwasm-exceptions \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build_once bullet "$bullet_src" "static-float-wasm-eh-1" \
    cmake_library bullet "$bullet_src" -DCMAKE_CXX_FLAGS=-fwasm-exceptions \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON
build_once sqlite3 "$sqlite_src" "nothreads-nowal-1" sqlite_library "$sqlite_src"
build_once giflib "$giflib_src" "static-1" giflib_library "$giflib_src"
header_version="$(dpkg-query -W -f='${Version}' nlohmann-json3-dev) $(dpkg-query -W -f='${Version}' libstb-dev)"
if [ "$(cat "$sysroot/.built-headers" 2>/dev/null)" != "$header_version" ]; then
    header_libraries
    echo "$header_version" >"$sysroot/.built-headers"
fi

# ---- the game ----

game="$web/game"
if [ ! -f "$game/CMakeCache.txt" ]; then
    say "configuring the game"
    emcmake cmake -S "$root" -B "$game" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_FIND_ROOT_PATH="$sysroot" -DNITRO_BUILD_TESTS=OFF -DNITRO_BUILD_BENCH=OFF \
        >"$web/configure.log" 2>&1 || {
        echo "web: configuring the game failed; see $web/configure.log" >&2
        tail -n 30 "$web/configure.log" >&2
        exit 1
    }
fi
say "building the game"
cmake --build "$game" -j"$jobs" --target nitrolane

site="$web/site"
mkdir -p "$site"
cp "$root/web/index.html" "$game/nitrolane.js" "$game/nitrolane.wasm" "$game/nitrolane.data" "$site/"
wasm=$(stat -c %s "$site/nitrolane.wasm")
data=$(stat -c %s "$site/nitrolane.data")
script=$(stat -c %s "$site/nitrolane.js")
say "built $site: nitrolane.wasm $((wasm / 1024)) KiB, nitrolane.data $((data / 1024)) KiB," \
    "nitrolane.js $((script / 1024)) KiB; the download is $(((wasm + data + script) / 1024)) KiB"

case "$command" in
    build) ;;
    serve)
        port="${PORT:-8080}"
        say "serving on http://127.0.0.1:$port/ (Ctrl+C stops it)"
        exec node "$root/web/serve.cjs" "$site" "$port"
        ;;
    test)
        install_packages chromium
        command -v npm >/dev/null || install_packages npm
        npm_dir="$web/npm"
        # The last driver that runs on Debian 12's own Node.js (18); later ones need 20.
        driver=1.61.1
        installed="$(node -p "require('$npm_dir/node_modules/playwright-core/package.json').version" 2>/dev/null || true)"
        if [ "$installed" != "$driver" ]; then
            say "installing playwright-core $driver into $npm_dir"
            mkdir -p "$npm_dir"
            # It runs as root: no install script of a package runs (the driver has none).
            npm install --prefix "$npm_dir" --no-save --no-package-lock --no-audit --no-fund \
                --ignore-scripts "playwright-core@$driver" >"$web/npm.log" 2>&1 || {
                echo "web: npm install playwright-core failed; see $web/npm.log" >&2
                exit 1
            }
        fi
        NODE_PATH="$npm_dir/node_modules:$NODE_PATH" exec node "$root/web/test/browser-test.cjs" "$site"
        ;;
esac
