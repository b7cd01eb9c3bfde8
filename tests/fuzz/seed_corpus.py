"""Starts a fuzz target's corpus from the game's own files of its kind: python3 seed_corpus.py TARGET PACKS CORPUS.

PACKS is a folder of built resource packs. A target without files of its own kind in the packs is left as it is."""

import pathlib
import sys
import zipfile

LARGEST = 32 << 10  # Larger inputs only slow the fuzzer down.

target, packs, corpus = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
for pack in sorted(packs.glob("*.pakvex")):
    if target == "pack":
        if pack.stat().st_size <= LARGEST:
            (corpus / pack.name).write_bytes(pack.read_bytes())
        continue
    with zipfile.ZipFile(pack) as archive:
        for member in archive.namelist():
            data = archive.read(member)
            wanted = {"template": member.endswith(".xml") and member != "index.xml",
                      "picture": data.startswith(b"LFPX"),
                      "sound": data.startswith(b"RIFF")}.get(target, False)
            if wanted and len(data) <= LARGEST:
                (corpus / (pack.stem + "_" + member.replace("/", "_"))).write_bytes(data)
