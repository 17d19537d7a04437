#!/usr/bin/env bash
# Installs the Debian packages Nightwake needs to build, test and run; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev
  libsdl2-dev libimgui-dev libstb-dev libopenal-dev libtinygltf-dev
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libspdlog-dev libglm-dev
  libgl-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libglx-mesa0
  xvfb xauth fonts-dejavu-core python3-glad
)
# `install-deps.sh fuzz` adds clang 14 and its libFuzzer, which only `make fuzz` uses.
if [ "${1:-}" = fuzz ]; then packages+=(clang-14 libclang-rt-14-dev); fi
# `install-deps.sh assets` adds Blender and the Python imaging modules, which only `make assets` uses.
if [ "${1:-}" = assets ]; then packages+=(blender python3-numpy python3-pil); fi
# `install-deps.sh sounds` adds numpy, which only the sound synthesiser (`make sounds`) uses.
if [ "${1:-}" = sounds ]; then packages+=(python3-numpy); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
