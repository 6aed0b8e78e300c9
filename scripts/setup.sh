# Shared by scripts/run and scripts/test: installs missing Debian packages and
# builds the tree into build/. Source it; do not run it.

ORVELLA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORVELLA_BUILD="${ORVELLA_BUILD_DIR:-$ORVELLA_ROOT/build}"

orvella_log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

# orvella_install_packages [EXTRA_PACKAGE...]: the listed packages and any
# extra ones that are missing.
orvella_install_packages() {
    local wanted missing=()
    wanted=$(grep -v '^\s*#' "$ORVELLA_ROOT/scripts/debian-packages" | awk 'NF {print $1}')
    for pkg in $wanted "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    orvella_log "Installing ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo -n)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq >/dev/null
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# orvella_configure [CMAKE_OPTION...]: configures build/ (Ninja and ccache when
# present; an existing folder keeps its generator).
orvella_configure() {
    local generator=() launcher=()
    if command -v ninja >/dev/null 2>&1; then
        generator=(-G Ninja)
    fi
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    if [ -f "$ORVELLA_BUILD/CMakeCache.txt" ]; then
        generator=()
    fi
    orvella_log "Configuring into ${ORVELLA_BUILD#$ORVELLA_ROOT/}"
    cmake -S "$ORVELLA_ROOT" -B "$ORVELLA_BUILD" "${generator[@]}" "${launcher[@]}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# orvella_build [CMAKE_OPTION...] [-- BUILD_OPTION...]: configures, then builds
# everything, or what the options after "--" name (e.g. --target orvella).
orvella_build() {
    local configure=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        configure+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    orvella_configure "${configure[@]}"
    orvella_log "Building"
    cmake --build "$ORVELLA_BUILD" --parallel "$(nproc)" "$@"
}
