#!/bin/sh
# Checks a built package the way the desktop and Debian will read it:
# desktop-file-validate on its desktop entry, appstreamcli on its metainfo
# (without the network) and lintian on the .deb itself. Any error fails;
# warnings are printed and let through.
#   validate-package.sh PACKAGE.deb
set -eu
deb=$1
missing=
for tool in dpkg-deb desktop-file-validate appstreamcli lintian; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    echo "validate-package: missing$missing (Debian packages dpkg, desktop-file-utils," \
         "appstream, lintian; scripts/package.sh installs them)" >&2
    exit 1
fi

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
status=0

for entry in "$tree"/usr/share/applications/*.desktop; do
    echo "desktop-file-validate $(basename "$entry")"
    out=$(desktop-file-validate "$entry" 2>&1) || status=1
    [ -z "$out" ] || printf '%s\n' "$out"
    case $out in *error:*) status=1 ;; esac
done

for metainfo in "$tree"/usr/share/metainfo/*.xml; do
    echo "appstreamcli validate --no-net $(basename "$metainfo")"
    appstreamcli validate --no-net --no-color "$metainfo" || status=1
done

echo "lintian $(basename "$deb")"
# Exit status 1 on errors only; warnings and notes are shown.
lintian --fail-on error --display-info "$deb" || status=1

[ $status -eq 0 ] && echo "validate-package: no errors" || echo "validate-package: errors above" >&2
exit $status
