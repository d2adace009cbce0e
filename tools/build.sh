# Shared by run.sh and test.sh, which source it from the project's root.

install_packages() {
    local packages missing=() package
    mapfile -t packages < <(grep -Ev '^(#|$)' tools/packages.txt)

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
