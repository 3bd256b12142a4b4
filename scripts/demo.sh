#!/usr/bin/env bash
# Sets up, creates a demo installation (first run only), starts the substitute
# portal on loopback and runs the client against it.
#   scripts/demo.sh            run the client in a window
#   DEMO_DIR=/path scripts/demo.sh   keep the demo installation elsewhere
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" dev

bin="$here/build/dev/bin"
demo="${DEMO_DIR:-$here/demo}"
portal_port="${DEMO_PORTAL_PORT:-18080}"
time_port="${DEMO_TIME_PORT:-18037}"
host="127.0.0.1:$portal_port"

if [ ! -f "$demo/lodge.dll" ]; then
  # Guest data and the accounts' passwords are for this user alone: every
  # file and folder of the installation is made 0600 / 0700 from the start.
  saved_umask="$(umask)"
  umask 077
  mkdir -p "$demo/temp" "$demo/Pic" "$demo/portal"
  chmod 700 "$demo"
  # Fresh passwords for every demo installation; none is built into the program.
  user_pw="$(head -c 9 /dev/urandom | base64 | tr -d '/+=' | cut -c1-10)"
  admin_pw="$(head -c 9 /dev/urandom | base64 | tr -d '/+=' | cut -c1-10)"
  "$bin/new-installation" --folder "$demo" \
    --hotel "HOTEL SAGAR |HS01 |12 MARINE ROAD |0471 2222 |9800000000 ||CENTRAL |R MENON " \
    --hosts "$host|$host|$host" --backup-hosts "$host|$host|$host" \
    --user "USER:$user_pw" --user "ADMIN:$admin_pw" --admin "$admin_pw" \
    --id-type "AADHAR CARD" --id-type "DRIVING LICENCE" --id-type "VOTER ID" --id-type "PASSPORT" \
    --id-type "CORPORATE" --nation "BANGLADESHI" --nation "NEPALI" --chkind
  cat > "$demo/Stayvex.ini" <<INI
[Program]
PaymentServerHost=$host
BackupReportHost=$host
VendorWebHost=$host
InfoPageHost=$host
PayOnlineUrl=http://$host/paynow.html
ForeignersPortalHost=$host
TimeServerHost=127.0.0.1:$time_port
INI
  install -m 600 /dev/null "$demo/demo-accounts.txt"
  printf 'USER %s\nADMIN %s\n' "$user_pw" "$admin_pw" > "$demo/demo-accounts.txt"
  umask "$saved_umask"
fi

echo "Demo installation: $demo"
echo "Demo accounts (account name, password):"
sed 's/^/  /' "$demo/demo-accounts.txt"
echo "At login type any name of your own, e.g. RAVI KUMAR, then an account above."

# No webcam needed: the client's camera serves this picture as its frames.
camera_image="$here/scripts/demo-camera.jpg"
echo "Check-in road: Indian Nationals Data > Search by ID Card No, type a new number (e.g. 987654321098) >"
echo "  Search > Yes > fill the guest > Webcam > Snapshot (the photo is saved, then stamped a second later) >"
echo "  Check-In; complete the Room No. on the page that opens, then Refresh Checked-In List;"
echo "  choose Check Out and double-click the guest. Scanned Image takes a .jpg or .jpeg file instead."
echo "  Type S in the green box beside the list to take the photo with the other camera form."

# Updates: a signing key of this demo installation alone (none is built into
# the program), the public half configured as the updater's signer, and a
# small signed package on the portal. "Manual Update" at login then runs the
# whole road: download, signature check, the client ended, the package run.
signer_key="$demo/portal/update-signer.key"
mkdir -p "$demo/portal/packages"
[ -f "$signer_key" ] || "$bin/sign-package" --new-key "$signer_key" >/dev/null
signer_public="$("$bin/sign-package" --key "$signer_key" --public)"
if grep -q '^UpdateSignerKey=' "$demo/Stayvex.ini"; then
  sed -i "s/^UpdateSignerKey=.*/UpdateSignerKey=$signer_public/" "$demo/Stayvex.ini"
else
  printf 'UpdateSignerKey=%s\n' "$signer_public" >> "$demo/Stayvex.ini"
fi
cat > "$demo/portal/demo-update.sh" <<'SH'
#!/bin/sh
# The demo's update package. A real one installs the new release and starts
# the program again; this one leaves a note that it ran.
folder="$(cd "$(dirname "$0")" && pwd)"
date "+The demo update package ran at %Y-%m-%d %H:%M:%S." > "$folder/update-installed.txt"
SH
# The updater installs only a release above its own: the demo package is one
# revision above the program's.
version_part() { sed -n "s/.*$1 = \([0-9]*\);.*/\1/p" "$here/src/core/ProgramVersion.h"; }
package_version="$(version_part kVersionMajor).$(version_part kVersionMinor).$(($(version_part kVersionRevision) + 1))"
"$bin/sign-package" --key "$signer_key" --sign "$demo/portal/demo-update.sh" --version "$package_version" \
  --out "$demo/portal/packages/ruvoup.exe"
cp "$bin/rv1.exe" "$demo/rv1.exe"
rm -f "$demo/update-installed.txt"
echo "Manual Update (login form): the client closes, the signed demo package runs and writes"
echo "  $demo/update-installed.txt"

portal_pid=""
if [ -x "$bin/portal-sim" ]; then
  # The substitute portal's guest table is guest data too.
  (umask 077 && exec "$bin/portal-sim" --port "$portal_port" --time-port "$time_port" --data "$demo/portal" \
    --packages "$demo/portal/packages") &
  portal_pid=$!
  trap '[ -n "$portal_pid" ] && kill "$portal_pid" 2>/dev/null || true' EXIT
  sleep 1
fi

client=("$bin/ruvo_ZEzed.exe" --program-folder "$demo" --camera-image "$camera_image")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run the client under a virtual display instead:"
  echo "  xvfb-run -a -s '-screen 0 1024x768x24' $0"
  exit 0
fi
# The updater ends the client before the package runs: not a failure here.
"${client[@]}" || true
if [ -f "$demo/update-installed.txt" ]; then cat "$demo/update-installed.txt"; fi
