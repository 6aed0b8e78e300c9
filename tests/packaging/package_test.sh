#!/usr/bin/env bash
# The Debian package as a user gets it: CPack makes it from the build, and it
# is unpacked into a scratch root (nothing is installed on this machine). The
# programs run from there; the desktop entry, the AppStream metadata, the
# project file type and the manual pages are checked with the desktop's own
# tools, and lintian finds no error. Exits 77, after saying why, where a tool
# is missing: CTest then reports the test as skipped.
#
#   tests/packaging/package_test.sh BUILD_FOLDER
set -euo pipefail
build="$1"
skip() {
    echo "package test: skipped: $*"
    exit 77
}
fail() {
    echo "package test: FAILED: $*" >&2
    exit 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps ffmpeg lintian desktop-file-validate appstreamcli \
            update-mime-database gio man; do
    command -v "$tool" >/dev/null 2>&1 ||
        skip "$tool is missing (scripts/debian-packages lists the packages)"
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
started=$SECONDS

(cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack did not make the package"; }
deb="$(ls "$scratch"/out/orvella_*.deb)"
echo "package test: made $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB) in $((SECONDS - started)) s"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "package test: Depends: $depends"
for wanted in ffmpeg libqt6widgets6 libqt6keychain1 libc6; do
    grep -q "\b$wanted\b" <<<"$depends" || fail "Depends lacks $wanted"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/orvella usr/bin/orvella-cli \
            usr/share/applications/org.orvella.Orvella.desktop \
            usr/share/metainfo/org.orvella.Orvella.metainfo.xml \
            usr/share/mime/packages/orvella.xml \
            usr/share/icons/hicolor/scalable/apps/orvella.svg \
            usr/share/icons/hicolor/48x48/apps/orvella.png \
            usr/share/icons/hicolor/256x256/apps/orvella.png \
            usr/share/man/man1/orvella.1.gz usr/share/man/man1/orvella-cli.1.gz \
            usr/share/doc/orvella/copyright usr/share/doc/orvella/changelog.gz \
            usr/share/orvella/assets/luts/cinematic.cube; do
    [ -e "$root/$file" ] || fail "the package lacks /$file"
done

# The studio's library sits in a private folder of the library folder, and
# the programs run from the scratch root with it (not the build folder's).
app_library="$(cd "$root" && find usr/lib -name libapp.so)"
[[ "$app_library" =~ ^usr/lib/([a-z0-9_-]+/)?orvella/libapp.so$ ]] ||
    fail "libapp.so is not in a private folder: ${app_library:-missing}"
version="$("$root/usr/bin/orvella-cli" --version)"
[[ "$version" =~ ^orvella-cli\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "orvella-cli --version said: $version"
loaded="$(ldd "$root/usr/bin/orvella" | sed -n 's/.*libapp.so => \(.*\) (0x.*/\1/p')"
[ -n "$loaded" ] && [ "$(readlink -f "$loaded")" = "$(readlink -f "$root/$app_library")" ] ||
    fail "orvella does not load the packaged libapp.so: $(ldd "$root/usr/bin/orvella" | grep libapp)"
studio="$("$root/usr/bin/orvella" --version)"
[ "$studio" = "orvella ${version#orvella-cli }" ] || fail "orvella --version said: $studio"

ffmpeg -hide_banner -loglevel error -f lavfi -i testsrc=size=64x36:rate=10 \
    -f lavfi -i sine=frequency=440:sample_rate=8000 -t 0.5 -shortest \
    -c:v mpeg4 -c:a aac "$scratch/tiny clip.mp4"
probe="$("$root/usr/bin/orvella-cli" probe "$scratch/tiny clip.mp4")"
echo "package test: probe: $probe"
grep -q '"width":64' <<<"$probe" && grep -q '"height":36' <<<"$probe" &&
    grep -q '"hasAudio":true' <<<"$probe" || fail "orvella-cli probe said: $probe"

desktop-file-validate "$root/usr/share/applications/org.orvella.Orvella.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.orvella.Orvella.metainfo.xml" ||
    fail "appstreamcli validate"

# The project file type: by extension, and by the first keys for a file
# without one; another JSON document stays what it is.
update-mime-database "$root/usr/share/mime"
printf '{\n  "schemaVersion": 1,\n  "outputPath": "a.mp4"\n}\n' >"$scratch/renamed project"
printf '{"schemaVersion": 1}\n' >"$scratch/other"
cp "$scratch/other" "$scratch/Named.ORVPROJ"
mime() {
    XDG_DATA_HOME="$scratch/none" XDG_DATA_DIRS="$root/usr/share:/usr/share" \
        gio info -a standard::content-type "$1" | sed -n 's/.*content-type: //p'
}
[ "$(mime "$scratch/Named.ORVPROJ")" = application/x-orvella-project ] || fail "by extension"
[ "$(mime "$scratch/renamed project")" = application/x-orvella-project ] || fail "by first key"
[ "$(mime "$scratch/other")" != application/x-orvella-project ] || fail "any JSON matched"

# The manual pages render without a warning, as lintian reads them.
for page in orvella orvella-cli; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "man $page: $warnings"
done
zcat "$root/usr/share/man/man1/orvella-cli.1.gz" | grep -q '^\.SS probe' ||
    fail "the orvella-cli page lacks the probe command"

lintian_started=$SECONDS
lintian --fail-on error --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>&1 || {
    cat "$scratch/lintian.log" >&2
    fail "lintian found errors"
}
echo "package test: lintian ($((SECONDS - lintian_started)) s), what it still says:"
cat "$scratch/lintian.log"
echo "package test: passed in $((SECONDS - started)) s"
