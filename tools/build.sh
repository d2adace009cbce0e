# Shared by run.sh and test.sh, which source it from the project's root.

# install_packages [LIST]: what LIST (tools/packages.txt by default) names and the system lacks. A package of
# another processor (name:arch) brings that processor into the package manager first.
install_packages() {
    local list=${1:-tools/packages.txt} packages missing=() package foreign=() arch
    mapfile -t packages < <(grep -Ev '^(#|$)' "$list")

    if ! command -v apt-get >/dev/null; then
        [ -d build ] || echo "This is not Debian. The build needs the equivalents of: ${packages[*]}" >&2
        return
    fi

    for package in "${packages[@]}"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    local as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    for package in "${missing[@]}"; do
        case $package in *:*) foreign+=("${package##*:}") ;; esac
    done
    for arch in $(printf '%s\n' "${foreign[@]}" | sort -u); do
        dpkg --print-foreign-architectures | grep -qx "$arch" || "${as_root[@]}" dpkg --add-architecture "$arch"
    done
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET TARGET...
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" --target "$@"
}
