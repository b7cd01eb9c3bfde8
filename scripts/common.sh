# Steps shared by ./run and ./test. Source it with the project's folder as the working directory.

# install_missing_packages [PACKAGE...] installs those that are missing of the packages named, or of packages.txt.
install_missing_packages() {
  local package missing=() sudo=() wanted=("$@")
  ((${#wanted[@]})) || wanted=($(grep -v '^#' packages.txt))
  for package in "${wanted[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing missing packages: ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build FOLDER TARGET [CMAKE OPTION...]. JOBS limits the number of compilers.
build() {
  local folder=$1 target=$2
  shift 2
  [[ -f $folder/build.ninja ]] || cmake -S . -B "$folder" -G Ninja "$@"
  cmake --build "$folder" --target "$target" -j "${JOBS:-$(nproc)}"
}
