# Sourced by scripts/run and scripts/test: installs the Debian packages the
# workstation needs, only those that are missing, and configures + builds it.

USW_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-translations-l10n libgl-dev libxkbcommon-dev
  libsqlite3-dev sqlite3 libxlsxwriter-dev zlib1g-dev python3-openpyxl
  libsodium-dev libavdevice-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libx11-dev libxtst-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-utils imagemagick poppler-utils
  fonts-noto-cjk fonts-wqy-microhei fonts-wqy-zenhei
  cups printer-driver-cups-pdf
  fp-utils libchm-dev
  libdcmtk-dev dcmtk orthanc
  qt6-charts-dev libqt6opengl6-dev
)

usw_install_deps() {
  local missing=()
  local p
  for p in "${USW_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

usw_build() {
  cmake -S "$USW_ROOT" -B "$USW_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$USW_ROOT/build" -j"$(nproc)"
}

# The same with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/.
# Test discovery runs before each test there: listing the tests of an
# instrumented binary is slow.
usw_build_sanitized() {
  # No optimisation and line tables only: the shortest compile that still
  # names file and line in a report; the tests run a little slower.
  cmake -S "$USW_ROOT" -B "$USW_ROOT/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST -DUSW_BENCH=OFF >/dev/null
  cmake --build "$USW_ROOT/build-asan" -j"$(nproc)"
}
