#!/usr/bin/env bash
# Two players race each other through one real game server: two driven games on the real clock, the first
# with no trophies (it makes the room), the second with a few (it searches and joins). Each must get from
# the search to the results. Usage: tests/online/two-players.sh BUILD_DIR OUT_DIR
set -u
build=${1:-build}
out=${2:-$(mktemp -d)}
rm -rf "$out"
mkdir -p "$out/server"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$build/gearfang-server" --port "$port" --data-dir "$out/server" > "$out/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; kill $(jobs -p) 2>/dev/null' EXIT
for _ in $(seq 50); do grep -q listening "$out/server.log" && break; sleep 0.1; done
db="$out/server/gearfang.sqlite"

script() { # NAME [restart]
    {
        echo '#! --scene Gearfang'
        echo 'until text "AGREE" 10'
        echo 'tap "AGREE"'
        echo 'until scene Menu 30'
        echo 'until gone Presentation/Canvas 10'
        if [ "${2:-}" = restart ]; then
            echo 'wait 4'
            echo 'restart'
            echo 'until scene Menu 30'
            echo 'until gone Presentation/Canvas 10'
            echo 'wait 1'
        else
            echo 'wait 8'
        fi
        echo 'call MenuMainSearch.SearchRace'
        echo 'until scene DesertTown 90'
        echo 'until text "GO" 60'
        echo 'autopilot on'
        echo 'wait 8'
        echo "shot $out/$1-race.png"
        echo 'until text "RACE RESULTS" 240'
        echo "shot $out/$1-end.png"
    } > "$out/$1.drive"
}
script first
script second restart

"$build/gearfang-drive" --server "http://127.0.0.1:$port/" --realtime "$out/first.drive" > "$out/first.log" 2>&1 &
first=$!
sleep 4
"$build/gearfang-drive" --server "http://127.0.0.1:$port/" --realtime "$out/second.drive" > "$out/second.log" 2>&1 &
second=$!
accounts() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT COUNT(*) FROM accounts").fetchone()[0])' "$db" 2>/dev/null || echo 0; }
for _ in $(seq 120); do [ "$(accounts)" -ge 2 ] && break; sleep 0.25; done
# The second account's cars get a few trophies before it signs in again, so it searches rather than waits.
python3 - "$db" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
account, profile = db.execute("SELECT id, profile FROM accounts ORDER BY rowid DESC LIMIT 1").fetchone()
profile = json.loads(profile)
for car in profile.get("cars", []):
    car["trophies"] = 10
db.execute("UPDATE accounts SET profile = ? WHERE id = ?", (json.dumps(profile), account))
db.commit()
PY
wait $first; a=$?
wait $second; b=$?
echo "first: $a, second: $b ($out)"
[ $a -eq 0 ] && [ $b -eq 0 ]
