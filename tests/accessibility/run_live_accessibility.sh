#!/bin/sh
# Runs a test program with Qt's accessibility live, as it is for a user with
# a screen reader: a private D-Bus session whose AT-SPI bus says assistive
# technology is on, a virtual X display and Qt's xcb platform. Qt sends
# accessibility events only then (on the offscreen platform it sends none).
# Exits 77 (skipped) when a tool it needs is missing.
for tool in dbus-run-session dbus-send xvfb-run; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
dbus-run-session -- sh -c '
    if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
            string:IsEnabled variant:boolean:true >/dev/null; then
        echo "skipped: no AT-SPI bus (at-spi2-core) in the session"
        exit 77
    fi
    QT_QPA_PLATFORM=xcb exec xvfb-run -a "$@"
' sh "$@"
