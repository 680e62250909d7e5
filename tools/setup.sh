# Shared by ./play and ./check: installing what is missing and building. Sourced from the project's root.

say() { printf '\033[1;33m== %s\033[0m\n' "$*"; }

install_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -v '^#' tools/packages.txt | grep .)
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null; then
        echo "Gearfang needs these Debian 12 packages (or your system's equivalents): ${missing[*]}" >&2
        return 1
    fi
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    say "Installing ${#missing[@]} packages: ${missing[*]}"
    # A Debian whose installer was given a root password has no sudo, or no sudo for this user.
    if [ ${#sudo[@]} -gt 0 ] && ! command -v sudo >/dev/null ||
        ! "${sudo[@]}" apt-get update -qq ||
        ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
        echo "Could not install them. As root, run:" >&2
        echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
        return 1
    fi
}

# build PRESET DIR [TARGET...]
build() {
    local preset=$1 dir=$2
    shift 2
    # One cache for every clone on the machine; cmake/compile sets the rest of ccache's settings.
    export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/gearfang-ccache}
    if [ ! -f "$dir/build.ninja" ]; then
        cmake --preset "$preset" -B "$dir" >/dev/null || cmake --preset "$preset" -B "$dir"
    fi
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$dir" "${targets[@]}"
}
