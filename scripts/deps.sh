# Sourced by the run and test commands: installs the Debian packages Ostrevo builds with.
OSTREVO_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libqt6opengl6-dev qt6-charts-dev libgl-dev
    nlohmann-json3-dev libgtest-dev libbenchmark-dev fonts-dejavu-core
)
OSTREVO_TEST_PACKAGES=(python3 clang libclang-rt-dev desktop-file-utils appstream lintian dpkg-dev file man-db bash-completion)

ostrevo_install() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
