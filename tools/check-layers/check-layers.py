#!/usr/bin/env python3
"""check-layers.py [SRC]: fails, listing each include, when a source file includes what its layer may not."""

import pathlib
import re
import sys

SRC = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src")

# The game's layers, lowest first. engine/ and core/ include nothing above them; above core, a header
# includes only sideways or downward, and an upward call lives in a .cpp.
ORDER = ["engine", "core", "race", "session", "flow", "menus"]
RANK = {name: i for i, name in enumerate(ORDER)}
STRICT = {"engine", "core"}

# What the server shares with the game: the base, the wire records and the room protocol.
BASE = [r"engine/base/", r"engine/content/(Json|Fields)\.h$"]
WIRE = BASE + [r"core/data/(records|formulas|utilities)/"]
ROOMS = BASE + [r"engine/net/(RoomProtocol|RoomFilter|EnetHost)\.h$"]
SHARED = {
    "engine/base/": BASE,
    "core/data/records/": WIRE,
    "core/data/formulas/": WIRE,
    "core/data/utilities/": WIRE,
    "engine/net/RoomProtocol.": ROOMS,
    "engine/net/RoomFilter.": ROOMS,
    "engine/net/EnetHost.": ROOMS,
    "server/": WIRE + ROOMS + [r"server/"],
}
# The game's own art lookups, compiled with the game, may reach the engine.
SHARED_EXCEPT = {"core/data/utilities/CarsUtilities.cpp", "core/data/utilities/CarsUtilities.h"}

# Only the engine talks to the system's libraries.
SYSTEM = re.compile(r"^(SDL|GL|GLES2|GLES3|EGL|KHR|box2d|ft2build\.h|freetype|hb|harfbuzz|curl|enet)(/|\.h|$)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def problems(path: pathlib.Path):
    rel = path.relative_to(SRC).as_posix()
    top = rel.split("/")[0]
    header = path.suffix == ".h"
    text = path.read_text(encoding="utf-8")
    for match in INCLUDE.finditer(text):
        target = match.group(2)
        line = text.count("\n", 0, match.start()) + 1
        where = f"src/{rel}:{line}"
        first = target.split("/")[0]
        if match.group(1) == "<":
            if top != "engine" and SYSTEM.match(target):
                yield f"{where}: includes <{target}>; only src/engine talks to that library"
            continue
        if first == "apps" and top != "apps":
            yield f"{where}: includes {target}; src/apps holds only main()s"
        if first == "server" and top not in ("server", "apps"):
            yield f"{where}: includes {target}; only the server's own main() includes the server"
        if top in RANK and first in RANK and RANK[first] > RANK[top] and (top in STRICT or header):
            if top in STRICT:
                yield f"{where}: {top}/ includes {target}, of the higher {first}/ (call upward through a hook)"
            else:
                yield f"{where}: a header of {top}/ includes {target}, of the higher {first}/ (include it in the .cpp)"
        for prefix, allowed in SHARED.items():
            if rel.startswith(prefix) and rel not in SHARED_EXCEPT and first in RANK | {"server": 0}:
                if not any(re.match(pattern, target) for pattern in allowed):
                    yield f"{where}: {prefix} builds into the server, which links only the base, wire and room layers: not {target}"


def main() -> int:
    found = []
    for path in sorted(SRC.rglob("*")):
        if path.suffix in (".h", ".cpp"):
            found.extend(problems(path))
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
