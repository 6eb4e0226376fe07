#!/usr/bin/env bash
# Installs what building and testing the game needs, and nothing twice:
# Debian packages through apt-get, the font packages through npm from the
# committed lock file. Stops at the first step that fails, naming it.
set -euo pipefail
cd "$(dirname "$0")/.."

fallo() { echo "preparar: $1 failed" >&2; exit 1; }

PAQUETES=(
  cmake ninja-build g++ make pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmp3lame-dev
  xvfb openbox libx11-dev libxtst-dev
)

como_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || fallo "installing packages (not root and no sudo)"
  como_root=(sudo)
fi

faltan=()
for p in "${PAQUETES[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || faltan+=("$p")
done
# npm only when the machine has no npm at all (it may come with its own Node.js).
command -v npm >/dev/null 2>&1 || faltan+=(npm)

if [ ${#faltan[@]} -gt 0 ]; then
  echo "preparar: installing ${faltan[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${como_root[@]}" apt-get update -q || fallo "apt-get update"
  "${como_root[@]}" apt-get install -y -q --no-install-recommends "${faltan[@]}" \
    || fallo "apt-get install ${faltan[*]}"
fi

# Fonts: reinstall only when the lock file is newer than what is installed.
marca=node_modules/.brumelio-instalado
if [ ! -f "$marca" ] || [ package-lock.json -nt "$marca" ] || [ package.json -nt "$marca" ]; then
  echo "preparar: installing the font packages"
  npm ci --no-audit --no-fund || fallo "npm ci (font packages)"
  touch "$marca"
fi
