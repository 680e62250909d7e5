#!/usr/bin/env bash
# Two players race each other through one real game server: two driven games on the real clock, the first
# with no trophies (it makes the room and is its master), the second with a few (it searches and joins).
#
#   tests/online/online-race.sh BUILD_DIR OUT_DIR SCENARIO
#
#   plain            both get from the search to the results
#   lossy            the second plays through a link of 150 ms round trip, jitter and 5 % loss
#   leave-mid-race   the second is killed in the middle of the race: the first still finishes
#   leave-at-start   the second is killed as the master sends the race data: the first sees the race called off
#   master-on-grid   the first (the master) is killed once on the grid: the second sees the race called off
#   six              six players fill the room, and every one gets from the search to the results
#   server-mid-race  the game server is killed in the middle of the race: both players see the connection lost
#   late-load        the second stands still for 3 s as the master loads the race: both still race it
set -u
build=$(realpath "${1:-build}")
out=${2:-$(mktemp -d)}
scenario=${3:-plain}
rm -rf "$out"
mkdir -p "$out/server"
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
port=$(free_port)
"$build/gearfang-server" --port "$port" --data-dir "$out/server" > "$out/server.log" 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null' EXIT
for _ in $(seq 100); do grep -q listening "$out/server.log" && break; sleep 0.1; done
db="$out/server/gearfang.sqlite"
second_url="http://127.0.0.1:$port/"

if [ "$scenario" = lossy ]; then
    # The room service's datagrams cross the poor link; the game server's requests cross a plain one on the
    # same port number, as the game expects both there.
    link=$(free_port)
    "$build/gearfang-lossy" --port "$link" --to "$port" --delay 75 --jitter 20 --loss 0.05 --seed 7 \
        > "$out/lossy.log" 2>&1 &
    pids+=($!)
    python3 - "$link" "$port" > "$out/forward.log" 2>&1 <<'PY' &
import asyncio, sys
listen, target = int(sys.argv[1]), int(sys.argv[2])
async def pipe(reader, writer):
    try:
        while data := await reader.read(65536):
            writer.write(data)
            await writer.drain()
    finally:
        writer.close()
async def serve(reader, writer):
    up_reader, up_writer = await asyncio.open_connection("127.0.0.1", target)
    await asyncio.gather(pipe(reader, up_writer), pipe(up_reader, writer), return_exceptions=True)
async def main():
    server = await asyncio.start_server(serve, "127.0.0.1", listen)
    print("forwarding", flush=True)
    async with server:
        await server.serve_forever()
asyncio.run(main())
PY
    pids+=($!)
    for _ in $(seq 100); do grep -q forwarding "$out/forward.log" && break; sleep 0.1; done
    second_url="http://127.0.0.1:$link/"
fi

script() { # NAME restart|wait END
    {
        echo '#! --scene Gearfang'
        echo 'until text "AGREE" 10'
        echo 'tap "AGREE"'
        echo 'until scene Menu 30'
        echo 'until gone Presentation/Canvas 10'
        if [ "$2" = restart ]; then
            echo 'wait 8'
            echo 'restart'
            echo 'until scene Menu 30'
            echo 'until gone Presentation/Canvas 10'
            echo 'wait 1'
        else
            # Long enough for the others to sign in again and search once this room is up.
            echo 'wait 14'
        fi
        echo 'call MenuMainSearch.SearchRace'
        echo 'until scene DesertTown 90'
        echo "shot $out/$1-grid.png"
        case "$3" in
        cancelled)
            echo 'until text "RACE CANCELLED" 60'
            echo "shot $out/$1-cancelled.png"
            ;;
        killed)
            echo 'until text "GO" 60'
            echo 'wait 600'
            ;;
        lost)
            echo 'until text "GO" 60'
            echo 'autopilot on'
            echo 'until text "CONNECTION LOST" 90'
            echo "shot $out/$1-lost.png"
            ;;
        *)
            echo 'until text "GO" 60'
            echo 'autopilot on'
            echo 'wait 12'
            echo "shot $out/$1-race.png"
            echo 'until text "RACE RESULTS" 240'
            echo "shot $out/$1-end.png"
            ;;
        esac
    } > "$out/$1.drive"
}
first_end=results second_end=results
case "$scenario" in
leave-mid-race) second_end=killed ;;
leave-at-start) second_end=killed first_end=cancelled ;;
master-on-grid) first_end=killed second_end=cancelled ;;
server-mid-race) first_end=lost second_end=lost ;;
esac
players=2
[ "$scenario" = six ] && players=6
script first wait $first_end
script second restart $second_end
for n in $(seq 3 $players); do script "player$n" restart results; done

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
"$build/gearfang-drive" --server "http://127.0.0.1:$port/" --realtime "$out/first.drive" > "$out/first.log" 2>&1 &
first=$!
pids+=($first)
sleep 4
"$build/gearfang-drive" --server "$second_url" --realtime "$out/second.drive" > "$out/second.log" 2>&1 &
second=$!
pids+=($second)
others=()
for n in $(seq 3 $players); do
    "$build/gearfang-drive" --server "http://127.0.0.1:$port/" --realtime "$out/player$n.drive" > "$out/player$n.log" 2>&1 &
    others+=($!)
    pids+=($!)
done
accounts() {
    python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT COUNT(*) FROM accounts").fetchone()[0])' \
        "$db" 2>/dev/null || echo 0
}
for _ in $(seq 160); do [ "$(accounts)" -ge $players ] && break; sleep 0.25; done
# Every account but the first gets a few trophies on its cars before it signs in again, so that it searches
# rather than waits in a room of its own.
python3 - "$db" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for account, profile in db.execute("SELECT id, profile FROM accounts ORDER BY rowid").fetchall()[1:]:
    profile = json.loads(profile)
    for car in profile.get("cars", []):
        car["trophies"] = 10
    db.execute("UPDATE accounts SET profile = ? WHERE id = ?", (json.dumps(profile), account))
db.commit()
PY

# Kills a driven game once it has shown the grid (on-grid), raced a while (mid-race), or once the master has
# sent the race data (at-start), so that it never reports ready.
kill_when() { # PID NAME WHEN [WATCHED]
    for _ in $(seq 1200); do
        if [ "$3" = at-start ] || [ "$3" = pause ]; then grep -q RPC_SendRaceData "$out/first.log" && break; else [ -f "$out/${4:-$2}-grid.png" ] && break; fi
        sleep 0.05
    done
    [ "$3" = mid-race ] && sleep 20
    if [ "$3" = pause ]; then
        kill -STOP "$1" && sleep 3 && kill -CONT "$1"
        echo "held $2 for 3 s"
        return
    fi
    kill -9 "$1" 2>/dev/null
    echo "killed $2"
}
case "$scenario" in
leave-mid-race) kill_when $second second mid-race ;;
leave-at-start) kill_when $second second at-start ;;
master-on-grid) kill_when $first first on-grid ;;
server-mid-race) kill_when ${pids[0]} server mid-race first ;;
late-load) kill_when $second second pause ;;
esac

status=0
n=2
for pid in $first $second "${others[@]}"; do
    case $pid in
    $first) who=first end=$first_end ;;
    $second) who=second end=$second_end ;;
    *) n=$((n + 1)) who=player$n end=results ;;
    esac
    wait $pid
    rc=$?
    if [ "$end" = killed ]; then continue; fi
    if [ $rc -ne 0 ]; then
        echo "$who failed ($rc):"
        grep -v '^  ' "$out/$who.log" | tail -5
        status=1
    fi
done
# A race against bots would reach the results too: the race must have been the room's.
case "$scenario" in
plain | lossy | six | leave-mid-race | server-mid-race | late-load)
    if ! grep -q "RPC_StartRace" "$out/first.log"; then
        echo "the master never started the room's race"
        status=1
    fi
    for log in "$out/second.log" "$out"/player*.log; do
        [ -f "$log" ] || continue
        if ! grep -q "OnJoinRoom" "$log"; then
            echo "$(basename "$log" .log) never joined the master's room"
            status=1
        fi
    done
    ;;
esac
[ $status -eq 0 ] && echo "1 passed, 0 failed: $scenario" || echo "0 passed, 1 failed: $scenario"
exit $status
