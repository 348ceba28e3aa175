# Installs the Debian packages the build, the game and its tests need, when
# missing (the window test plays the game on Xvfb, driven with xdotool).
# Sourced by play.sh and test.sh.
ZERUKA_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev libvorbis-dev zlib1g-dev fonts-ipafont-gothic
  libgtest-dev libbenchmark-dev
  xvfb xdotool libx11-dev
)

install_missing_packages() {
  local missing=()
  for package in "${ZERUKA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}
