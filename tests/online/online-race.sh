#!/usr/bin/env bash
# Players race each other through one real game server: driven games on the real clock, the first with no
# trophies (it makes the room and is its master), the others with a few (they search and join).
#
#   tests/online/online-race.sh BUILD_DIR OUT_DIR SCENARIO
#
#   plain            both get from the search to the results
#   lossy            the second plays through a link of 150 ms round trip, jitter and 5 % loss
#   six              six players fill the room, and every one gets from the search to the results
#   late-load        the second stands still for 3 s as the master loads the race: both still race it
#   WHO-at-STEP      WHO (client: the second, master: the first, server: the game server) is killed at STEP:
#                    search (the second starts searching), joined (the second has joined the room), data (the
#                    master sent the race data; the others load the race), grid (WHO reported its grid ready),
#                    countdown (the master started the countdown), mid-race (20 s into the race)
#
# Wherever players reach the results, every one's record of the race must agree with every other's on the
# cars, the finishing times (and so the order) and the kills of the finished cars.
set -u
build=$(realpath "${1:-build}")
out=${2:-$(mktemp -d)}
scenario=${3:-plain}
rm -rf "$out"
mkdir -p "$out/server"
# The server takes the number on TCP and on UDP (its rooms), so the port must be free on both: another
# race's clients hold UDP ports of their own.
free_port() {
    python3 -c '
import socket
while True:
    t = socket.socket(); t.bind(("127.0.0.1", 0)); n = t.getsockname()[1]
    u = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        u.bind(("127.0.0.1", n)); print(n); break
    except OSError:
        pass
    finally:
        u.close(); t.close()'
}
port=$(free_port)
"$build/gearfang-server" --port "$port" --data-dir "$out/server" > "$out/server.log" 2>&1 &
pids=($!)
# An ended child's process number goes back to the system, which soon hands it to another process (a busy
# test run wraps them within a race): only processes this script started and that still run are signalled.
# True when one was.
ours() {
    local sig=$1 p hit=1
    shift
    for p in "$@"; do
        [ "$(sed -n 's/^PPid:[[:space:]]*//p' "/proc/$p/status" 2>/dev/null)" = "$$" ] && kill "$sig" "$p" 2>/dev/null && hit=0
    done
    return $hit
}
trap 'ours -TERM "${pids[@]}"' EXIT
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

# What a survivor may rightly see at the end, by scenario: results (the race ran to its end, the room's or,
# for a room left alone, against bots), cancelled (the race called off before its start), lost (the
# connection lost). A killed service only learns of a killed game when its connection times out, so a step
# may allow both what comes before and after the service noticed.
first_end=results second_end=results
victim= step=
case "$scenario" in
client-at-* | master-at-* | server-at-*)
    victim=${scenario%%-at-*}
    step=${scenario#*-at-}
    case "$victim:$step" in
    # Alone in a room of its own (or one whose master is gone): the wait ends and the survivor races bots. A
    # search finds the open room within a few frames, so the kill may land after the join, as at "joined".
    client:search) first_end=results/cancelled ;;
    master:search) second_end=results/cancelled ;;
    # The room may have closed for the race before the service saw the leaver go.
    client:joined) first_end=results/cancelled ;;
    master:joined) second_end=results/cancelled ;;
    # Before the start a leaver calls the race off; the service notices a killed game only after the master
    # has had time to start the countdown's race, which then goes on without it.
    client:data) first_end=cancelled ;;
    master:data | master:grid | master:countdown) second_end=cancelled ;;
    # A client killed on the grid has sent its ready report: on a slow machine the master starts the race
    # before the service sees the client go, and the race then goes on (checked below).
    client:grid | client:countdown) first_end=results/cancelled ;;
    client:mid-race) first_end=results ;;
    master:mid-race) second_end=results ;;
    # The master's wait for ready reports ends as long after the server went as the connection's timeout, so
    # on the grid either may come first.
    server:grid) first_end=lost/cancelled second_end=lost ;;
    server:*) first_end=lost second_end=lost ;;
    *)
        echo "unknown scenario $scenario"
        exit 2
        ;;
    esac
    case $victim in
    client) second_end=killed ;;
    master) first_end=killed ;;
    esac
    ;;
plain | lossy | six | late-load) ;;
*)
    echo "unknown scenario $scenario"
    exit 2
    ;;
esac

script() { # NAME restart|wait END
    {
        # Each step waits for what it needs rather than for a guessed time, so that a slow start on a busy
        # machine only takes longer: the others sign in again once their trophies are in, the first searches
        # (and opens the room) once they are all back on the menu, and they search once the room is up. The
        # limits only catch a game that hangs: the clocks are the wall's, and a start-up on a loaded machine
        # can take minutes.
        echo '#! --scene Gearfang'
        echo 'until text "AGREE" 120'
        echo 'tap "AGREE"'
        echo 'until scene TutorialInitial 120'
        echo 'tutorial register'
        echo 'until scene Menu 180'
        echo 'until gone Presentation/Canvas 60'
        if [ "$2" = restart ]; then
            echo "until file $out/trophies 300"
            echo 'restart'
            echo 'until scene Menu 180'
            echo 'until gone Presentation/Canvas 60'
            echo "touch $out/$1.ready"
            echo "until file $out/room 300"
        else
            for n in $(seq 2 $players); do echo "until file $out/$(who $n).ready 300"; done
        fi
        echo 'call MenuMainSearch.SearchRace'
        case "$3" in
        killed)
            echo 'autopilot on'
            echo 'wait 600'
            ;;
        results)
            echo 'until scene DesertTown 90'
            echo "shot $out/$1-grid.png"
            # The autopilot drives once the race starts; a slow game may never draw the brief "GO".
            echo 'autopilot on'
            echo 'until text "RACE RESULTS" 300'
            echo 'record'
            echo "shot $out/$1-end.png"
            ;;
        *)
            # Whichever end comes, the screen says which; a race that runs is driven to its end.
            echo 'autopilot on'
            echo 'until either "RACE RESULTS|RACE CANCELLED|CONNECTION LOST" 300'
            echo 'wait 1'
            echo 'screen'
            echo "shot $out/$1-end.png"
            ;;
        esac
    } > "$out/$1.drive"
}
players=2
[ "$scenario" = six ] && players=6
who() { case $1 in 1) echo first ;; 2) echo second ;; *) echo "player$1" ;; esac; }
script first wait $first_end
script second restart $second_end
for n in $(seq 3 $players); do script "player$n" restart results; done

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
accounts() {
    python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT COUNT(*) FROM accounts").fetchone()[0])' \
        "$db" 2>/dev/null || echo 0
}
# Waits until the server holds N accounts, for as long as the first game runs.
accounts_at_least() {
    while ours -0 "$first"; do
        [ "$(accounts)" -ge "$1" ] && return 0
        sleep 0.25
    done
    echo "the server never held $1 accounts"
    return 1
}
"$build/gearfang-drive" --server "http://127.0.0.1:$port/" --realtime "$out/first.drive" > "$out/first.log" 2>&1 &
first=$!
pids+=($first)
# The first account on the server is the first game's, the one that gets no trophies.
accounts_at_least 1
"$build/gearfang-drive" --server "$second_url" --realtime "$out/second.drive" > "$out/second.log" 2>&1 &
second=$!
pids+=($second)
others=()
for n in $(seq 3 $players); do
    "$build/gearfang-drive" --server "http://127.0.0.1:$port/" --realtime "$out/player$n.drive" > "$out/player$n.log" 2>&1 &
    others+=($!)
    pids+=($!)
done
accounts_at_least $players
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
touch "$out/trophies"
# The others search once the first's room is up.
(
    while ours -0 "$first"; do
        grep -q OnCreatedRoom "$out/first.log" && touch "$out/room" && break
        sleep 0.1
    done
) &
pids+=($!)

# Waits until a game's log shows a step of the start (the first sign-in never connects: only a search does).
wait_for() { # LOG PATTERN
    for _ in $(seq 3000); do
        grep -q "$2" "$out/$1.log" 2>/dev/null && return 0
        sleep 0.05
    done
    echo "never saw $2 in $1's log"
    return 1
}
status=0
if [ -n "$victim" ]; then
    case $victim in
    client) victim_pid=$second own=second ;;
    master) victim_pid=$first own=first ;;
    server) victim_pid=${pids[0]} own=first ;;
    esac
    case $step in
    search) wait_for second Connecting ;;
    joined) wait_for second OnJoinRoom ;;
    data) wait_for first RPC_SendRaceData ;;
    grid) wait_for $own RPC_ReadyToStart ;;
    countdown) wait_for first RPC_StartCounter ;;
    mid-race) wait_for first RPC_StartRace && sleep 20 ;;
    esac || status=1
    ours -9 "$victim_pid"
    echo "killed the $victim at $step"
elif [ "$scenario" = late-load ]; then
    wait_for first RPC_SendRaceData || status=1
    ours -STOP "$second" && sleep 3 && ours -CONT "$second"
    echo "held the second for 3 s"
fi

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
        continue
    fi
    case $end in
    results) ;;
    *)
        # The end screen's own words say which end it was.
        seen=none
        grep -q '^  text "RACE RESULTS' "$out/$who.log" && seen=results
        grep -q '^  text "RACE CANCELLED' "$out/$who.log" && seen=cancelled
        grep -q '^  text "CONNECTION LOST' "$out/$who.log" && seen=lost
        if [[ "/$end/" != */$seen/* ]]; then
            echo "$who ended with $seen, not $end"
            status=1
        elif [ "$seen" = results ] && [ "$step" = grid ] &&
            ! grep -v '^  ' "$out/$who.log" | grep -A1000 -m1 RPC_StartRace | grep -q "Player has left"; then
            echo "$who raced on though the leaver went before the race started"
            status=1
        else
            echo "$who ended with $seen"
        fi
        ;;
    esac
done
# A race against bots would reach the results too: in these the race must have been the room's.
case "$scenario" in
plain | lossy | six | late-load | client-at-mid-race | master-at-mid-race)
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
# Every pair of games that raced to the results agrees on what they both saw finish: the same car in each
# slot, the same time to the millisecond it travels in, the same kills. The one who finished first is in the
# other's record as finished, so no pair compares nothing.
records=()
for who in first second $(seq -f player%g 3 $players); do
    grep -q '^record ' "$out/$who.log" 2>/dev/null && records+=("$out/$who.log")
done
if [ ${#records[@]} -ge 2 ]; then
    python3 - "${records[@]}" <<'PY' || status=1
import os, sys
records = {}
for path in sys.argv[1:]:
    cars = {}
    for line in open(path):
        if line.startswith("record "):
            slot, name, state, ms, kills = line.split()[1:]
            cars[int(slot)] = (name, int(state), int(ms), int(kills))
    records[os.path.basename(path)[:-4]] = cars
FINISHED = 2
bad = False
names = sorted(records)
for i, a in enumerate(names):
    for b in names[i + 1:]:
        common = 0
        for slot in sorted(set(records[a]) & set(records[b])):
            na, sa, ta, ka = records[a][slot]
            nb, sb, tb, kb = records[b][slot]
            if na != nb:
                print(f"slot {slot}: {a} has {na}, {b} has {nb}")
                bad = True
            if sa == FINISHED and sb == FINISHED:
                common += 1
                if abs(ta - tb) > 1 or ka != kb:
                    print(f"slot {slot} ({na}): {a} saw {ta} ms and {ka} kills, {b} {tb} ms and {kb} kills")
                    bad = True
        if common == 0:
            print(f"{a} and {b} saw no car finish in common")
            bad = True
        order = lambda r: [s for s, c in sorted(r.items(), key=lambda kv: kv[1][2]) if c[1] == FINISHED]
        oa = [s for s in order(records[a]) if s in records[b] and records[b][s][1] == FINISHED]
        ob = [s for s in order(records[b]) if s in records[a] and records[a][s][1] == FINISHED]
        # Two cars whose times lie within the times' tolerance of each other may come either way round.
        swapped = [(x, y) for i, x in enumerate(oa) for y in oa[i + 1:]
                   if records[b][x][2] > records[b][y][2] + 1 or records[a][x][2] > records[a][y][2] + 1]
        if swapped:
            print(f"{a} saw the finish in slot order {oa}, {b} in {ob}")
            bad = True
print("records agree:", ", ".join(names) if not bad else "no")
sys.exit(1 if bad else 0)
PY
fi
[ $status -eq 0 ] && echo "1 passed, 0 failed: $scenario" || echo "0 passed, 1 failed: $scenario"
exit $status
