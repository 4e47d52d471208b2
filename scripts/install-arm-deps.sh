#!/usr/bin/env bash
# Installs what building and testing for the phone's processors needs, beside the native packages:
# Debian's cross compilers, the project's libraries for arm64 and armhf (multiarch), a Java runtime of
# each, and qemu-user registered with binfmt_misc so that ARM programs (the tests, and the runner they
# start) run on this machine. Safe to run again. Arguments: the architectures (default: arm64 armhf).
set -euo pipefail

arches=("$@")
[ ${#arches[@]} -eq 0 ] && arches=(arm64 armhf)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

packages=(qemu-user qemu-user-binfmt binfmt-support)
for arch in "${arches[@]}"; do
  case "$arch" in
    arm64) packages+=(g++-aarch64-linux-gnu) ;;
    armhf) packages+=(g++-arm-linux-gnueabihf) ;;
    *) echo "install-arm-deps: unknown architecture $arch (arm64 or armhf)" >&2; exit 2 ;;
  esac
  # libsdl2-mixer-dev of a foreign architecture installs only with libjack-dev of it named too.
  for p in libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libjack-dev libsqlite3-dev libpng-dev libzip-dev \
           libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev openjdk-17-jre-headless; do
    packages+=("$p:$arch")
  done
done

for arch in "${arches[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "$arch" || $sudo dpkg --add-architecture "$arch"
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# In a container binfmt_misc may not be mounted, and the package's own registration then did nothing.
if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
  $sudo mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
fi
for arch in "${arches[@]}"; do
  case "$arch" in
    arm64) entry=qemu-aarch64 ;;
    armhf) entry=qemu-arm ;;
  esac
  if [ ! -e "/proc/sys/fs/binfmt_misc/$entry" ]; then
    $sudo update-binfmts --enable "$entry" >/dev/null 2>&1 || $sudo update-binfmts --import "$entry"
  fi
  [ -e "/proc/sys/fs/binfmt_misc/$entry" ] || { echo "install-arm-deps: $entry is not registered" >&2; exit 1; }
done
