#!/usr/bin/env bash
# Proves that the README's test command works on a fresh Debian 12 machine: builds a minimal
# Debian 12 tree from this machine's package sources, clones the project into it and runs
# scripts/test.sh there as root, so the setup script has to install everything itself.
# Needs root, mmdebstrap and the package sources; takes a while (every package is downloaded
# and the whole project is built). Ends with the exit code of the test command.
#
#   scripts/check-fresh-debian.sh [commit or branch (default HEAD)] [work folder (default /var/tmp)]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
commit="$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")"
work="${2:-/var/tmp}"

[ "$(id -u)" -eq 0 ] || { echo "check-fresh-debian.sh must run as root" >&2; exit 2; }

tree="$(mktemp -d "$work/morva-fresh.XXXXXX")"
mounts=()

# Ends what the run left behind in the tree, unmounts in reverse order and removes the tree,
# however the script ends. The tree is removed only once nothing is mounted inside it any more,
# so that the host's /dev, /proc and /sys are never reached through it.
cleanup() {
    local status=$? pid i
    trap - EXIT INT TERM
    for pid in /proc/[0-9]*; do
        if [ "$(readlink "$pid/root" 2>/dev/null)" = "$tree" ]; then
            kill -KILL "${pid#/proc/}" 2>/dev/null || true
        fi
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${mounts[i]}" 2>/dev/null || umount -R -l "${mounts[i]}" || true
    done
    if grep -q " $tree/" /proc/self/mounts; then
        echo "Still mounted below $tree; it is left in place." >&2
    else
        rm -rf --one-file-system "$tree"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The machine's package sources, as apt here reads them: one-line files and deb822 files.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$file" ] && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || { echo "No package sources found under /etc/apt" >&2; exit 2; }

echo "== Minimal Debian 12 tree in $tree"
mmdebstrap --variant=minbase bookworm "$tree" "${sources[@]}"

echo "== Cloning $commit"
git clone --quiet --no-checkout "$root" "$tree/root/morva"
git -C "$tree/root/morva" checkout --quiet --detach "$commit"

# The kernel's file systems and the name server, as a booted machine has them. Slave
# propagation keeps the unmounting at the end from reaching the host's own mounts.
bind() {
    mkdir -p "$tree$1"
    mount --rbind "$1" "$tree$1"
    mount --make-rslave "$tree$1"
    mounts+=("$tree$1")
}
bind /proc
bind /sys
bind /dev
rm -f "$tree/etc/resolv.conf"
touch "$tree/etc/resolv.conf"
mount --bind /etc/resolv.conf "$tree/etc/resolv.conf"
mounts+=("$tree/etc/resolv.conf")

echo "== scripts/test.sh in the tree"
status=0
chroot "$tree" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd /root/morva && scripts/test.sh' || status=$?
echo "== scripts/test.sh on a fresh Debian 12 tree: exit code $status"
exit "$status"
