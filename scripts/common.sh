# Shared by the scripts of this folder, which source it. It moves to the project's root.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

build_packages=(g++ cmake ninja-build make unixodbc-dev libexpat1-dev libsqliteodbc)
server_packages=(postgresql odbc-postgresql mariadb-server-core mariadb-client-core odbc-mariadb procps)
test_packages=(libgtest-dev libgmock-dev locales sqlite3 libsqlite3-mod-spatialite gdal-bin odbc-mdbtools mdbtools)

# Installs those of the Debian packages that are missing.
install_packages() {
    local package missing=() as_root=()
    for package; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}" >&2
    [[ $EUID -eq 0 ]] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    local had_postgresql=false
    [[ ! -d /usr/lib/postgresql ]] || had_postgresql=true
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2

    # Debian starts a PostgreSQL service with the package. The tests need only its programs.
    if ! $had_postgresql && [[ -d /usr/lib/postgresql ]]; then
        "${as_root[@]}" /usr/sbin/service postgresql stop >&2 || true
    fi
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING ${CI:+-DKYT_WERROR=ON} >/dev/null
    # Ninja says when there is nothing to build; the scripts say nothing then.
    cmake --build --preset "$preset" --target "${@:-all}" |
        { grep --line-buffered --invert-match --line-regexp 'ninja: no work to do.' || true; } >&2
}
