#!/usr/bin/env python3
"""Builds a seed corpus for the table fuzzer from the shared samples (run time only)."""
import pathlib
import struct
import sys

samples, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
limit = int(sys.argv[3]) if len(sys.argv) > 3 else 65536
out.mkdir(parents=True, exist_ok=True)
for db in sorted(samples.rglob("*")):
    if db.suffix.lower() != ".db":
        continue
    data = db.read_bytes()
    mbs = [p for p in db.parent.iterdir() if p.name.lower() == db.stem.lower() + ".mb"]
    if mbs:
        mb = mbs[0].read_bytes()
        seed = b"\x01" + struct.pack("<I", len(data)) + data + mb
    else:
        seed = b"\x00" + data
    name = str(db.relative_to(samples)).replace("/", "_")
    (out / name).write_bytes(seed[:limit])
