#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/. Run it again after a change
of the save file's table or of the level file's fields; the seeds are kept in the tree."""
import os
import random
import shutil
import sqlite3
import struct
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")

# The save file's table and its entry checksum, as the store writes them.
SCHEMA = ("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL,"
          " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value, sum INTEGER NOT NULL) WITHOUT ROWID;")
SCHEMA_V1 = ("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL,"
             " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value) WITHOUT ROWID;")
INT, FLOAT, TEXT = 0, 1, 2
STORAGE = {INT: 1, FLOAT: 2, TEXT: 3}


def fnv(data, h=0xCBF29CE484222325):
    for b in data:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def number(n):
    return struct.pack("<Q", n & 0xFFFFFFFFFFFFFFFF)


def entry_sum(key, kind, value):
    k = key.encode()
    data = number(len(k)) + k + number(kind) + number(STORAGE[kind])
    if kind == TEXT:
        v = value.encode()
        data += number(len(v)) + v
    elif kind == INT:
        data += number(value)
    else:
        data += struct.pack("<d", value)
    h = fnv(data)
    return h - (1 << 64) if h >= 1 << 63 else h


ENTRIES = [("Coins", INT, 4321), ("LevelReached", INT, 3), ("LevelStars1", INT, 3), ("LevelStars2", INT, 2),
           ("ItemPoison", INT, 5), ("StrongWallExtra", FLOAT, 37.5), ("UpgradeStrongWall", INT, 1),
           ("DontShowAgain", INT, 1), ("name", TEXT, "player")]


def database(statements, journal="delete"):
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "save.db")
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode = %s" % journal)
    for sql, args in statements:
        db.execute(sql, args)
    db.commit()
    db.close()
    data = open(path, "rb").read()
    shutil.rmtree(folder)
    return data


def store(version=2, entries=ENTRIES, extra=(), journal="delete"):
    statements = [(SCHEMA if version == 2 else SCHEMA_V1, ())]
    for key, kind, value in entries:
        if version == 2:
            statements.append(("INSERT INTO entries VALUES (?, ?, ?, ?)", (key, kind, value, entry_sum(key, kind, value))))
        else:
            statements.append(("INSERT INTO entries VALUES (?, ?, ?)", (key, kind, value)))
    statements.append(("PRAGMA user_version = %d" % version, ()))
    statements.extend((sql, ()) for sql in extra)
    return database(statements, journal)


def with_side(mode, main, side):
    """The target's input: a mode byte (0 none, 1 -wal, 2 -journal, 3 backup), the split in
    512-byte units (little-endian), the save file, then the second file."""
    assert len(main) % 512 == 0
    return bytes([mode]) + struct.pack("<H", len(main) // 512) + main + side


def write(folder, name, data):
    with open(os.path.join(CORPUS, folder, name), "wb") as out:
        out.write(data.encode() if isinstance(data, str) else data)


def main():
    for folder in ("level_file", "store_open", "command_line", "recording", "raster_cache"):
        os.makedirs(os.path.join(CORPUS, folder), exist_ok=True)

    good = store()
    rnd = random.Random(17)
    garbage = bytes(rnd.randrange(256) for _ in range(len(good)))
    write("store_open", "good", b"\0\0\0" + good)
    write("store_open", "good-wal-header", b"\0\0\0" + store(journal="wal"))
    write("store_open", "first-schema", b"\0\0\0" + store(version=1))
    write("store_open", "empty-table", b"\0\0\0" + store(entries=[]))
    write("store_open", "empty-file", b"\0\0\0")
    write("store_open", "newer", b"\0\0\0" + store(version=3))
    write("store_open", "bad-sum", b"\0\0\0" + store(extra=["UPDATE entries SET value = 4096 WHERE key = 'Coins'"]))
    write("store_open", "trigger", b"\0\0\0" + store(extra=[
        "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN DELETE FROM entries WHERE key <> NEW.key; END"]))
    write("store_open", "view", b"\0\0\0" + store(extra=["CREATE VIEW everything AS SELECT * FROM entries"]))
    write("store_open", "other-table", b"\0\0\0" + database([("CREATE TABLE scores(name TEXT, points)", ()),
                                                             ("INSERT INTO scores VALUES ('me', 10)", ())]))
    write("store_open", "half", b"\0\0\0" + good[:len(good) // 2])
    write("store_open", "damaged-with-backup", with_side(3, garbage, good))
    write("store_open", "good-with-stray-journal", with_side(2, good, garbage[:512]))
    write("store_open", "good-with-garbage-wal", with_side(1, good, garbage))

    with open(os.path.join(HERE, "..", "assets", "levels.json"), "rb") as shipped:
        write("level_file", "shipped.json", shipped.read())
    level = ('{"levels": [{"level": 1, "defaultExp": 200, "backgroundSprite": "Background1", "Waves": ['
             '{"wait": 3, "enemySpawns": [{"enemy": "EnemySoldier", "wait": 2, "numberEnemy": 3, "rate": 2.5,'
             ' "customHealth": 250, "customSpeed": 1.5, "customAttackDmg": 12}]}]}]}')
    write("level_file", "one-level.json", level)
    write("level_file", "empty-levels.json", '{"levels": []}')
    write("level_file", "unknown-enemy.json", level.replace("EnemySoldier", "Nobody"))
    write("level_file", "bad-number.json", level.replace("2.5", "1e400"))
    write("level_file", "nested.json", '{"levels": [[[[[[[[[[]]]]]]]]]]}')

    write("level_file", "economy.json", open(os.path.join(HERE, "..", "assets", "economy.json"), "rb").read())
    write("level_file", "powers.json", open(os.path.join(HERE, "..", "assets", "powers.json"), "rb").read())

    header = '{"recording":1,"settings":{"seed":"7","level":"3","frames":"600","mode":"window"}}\n'
    body = ('{"saved":"Coins","int":120}\n{"saved":"Speed","float":1.5}\n{"saved":"Name","string_hex":"6d65"}\n'
            '{"saved":"DontShowAgain","present":true}\n{"f":1,"dt":0.016667}\n'
            '{"f":2,"ev":"down","p":1,"x":612.5,"y":180}\n{"f":3,"ev":"move","p":1,"x":600,"y":181}\n'
            '{"f":3,"ev":"up","p":1,"x":600,"y":181}\n{"f":4,"ev":"key_down","key":3}\n'
            '{"f":5,"ev":"key_up","key":3}\n{"f":6,"dt":0.1}\n{"f":7,"ev":"quit"}\n{"frames":7}\n')
    write("recording", "whole.rec", header + body)
    write("recording", "cut-short.rec", header + body[:len(body) // 2])
    write("recording", "huge-step.rec", header + '{"f":10,"dt":1e30}\n')
    write("recording", "header-only.rec", header)

    # A cache file: the choice byte (size 256 x 256, with the stamp, the size asked for, the
    # length and the checksum made right by the target), the header and the pixels as a QOI
    # stream: a gradient of small steps, then one colour in runs.
    rgba32 = 0x16762004  # SDL_PIXELFORMAT_RGBA32 on a little-endian machine
    chunks = bytearray(b"\xfe\x10\x20\x30")
    chunks += bytes([0x7a]) * 255  # red one up each pixel
    left = 256 * 256 - 256
    while left:
        run = min(left, 62)
        chunks.append(0xc0 | (run - 1))
        left -= run
    stream = b"qoif" + struct.pack(">II", 256, 256) + b"\x04\x00" + bytes(chunks) + b"\0" * 7 + b"\x01"

    def cache_header(payload, fmt=rgba32):
        return (b"FRTRAST\n" + struct.pack("<II", 3, 0) + struct.pack("<Q", 0) +
                struct.pack("<IIIIII", 256, 256, 256, 256, fmt, 1024) + struct.pack("<QII", 0, payload, 0))
    write("raster_cache", "good", bytes([0x3C]) + cache_header(len(stream)) + stream)
    write("raster_cache", "unchecked", bytes([0x0C]) + cache_header(len(stream)) + stream)
    write("raster_cache", "header-only", bytes([0x3C]) + cache_header(0))
    write("raster_cache", "indexed", bytes([0x3C]) + cache_header(len(stream), 0x13000801) + stream)

    for name, args in {
        "empty": [],
        "help": ["--help"],
        "level-run": ["--headless", "--level", "3", "--seed", "42", "--trace", "t.jsonl"],
        "equals": ["--frames=120", "--data-dir=/tmp/x", "--levels=l.json", "--assets=a"],
        "screenshot": ["--screenshot", "shot.PNG", "--frames", "2"],
        "bad-value": ["--seed", "4294967296"],
        "missing-value": ["--frames", "--headless"],
        "unknown": ["--autoplay", "--what"],
    }.items():
        write("command_line", name, "\0".join(args))


if __name__ == "__main__":
    main()
