#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpus from the engine's test tables.

    python3 fuzz/make_corpus.py

corpus/term/ gets every term of the tables (the first text of each table row); corpus/variables/
gets the rows that read variables, as the variables target reads its input: the term on the first
line and one entry on every further line. Each input starts with the selector byte that chooses
the edition, the switches and the variable count (fuzz_checks.h); the seeds take the combinations
in turn. Each file is named after its content's SHA-1, as libFuzzer names its own finds, so
running the script again changes nothing.
"""
import hashlib
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent
TESTS = ROOT.parent / "tests" / "engine"

LITERAL = rb'"(?:[^"\\\n]|\\.)*"'
# A row whose first item is a plain text: {"term", ...}; adjacent literals join.
ROW = re.compile(rb"\{\s*((?:" + LITERAL + rb"\s*)+),")
# A row of the variable tests: {{"entry", ...}, "term", "expected"}.
TABLE_ROW = re.compile(rb"\{\{\s*((?:" + LITERAL + rb"\s*,?\s*)+)\},\s*(" + LITERAL + rb")\s*,\s*" + LITERAL)
FIXTURE_ENTRY = re.compile(rb"m_table\[(\d+)\]\s*=\s*(" + LITERAL + rb");")


def decode(literals: bytes) -> bytes:
    """The bytes of one or more adjacent C++ string literals."""
    out = bytearray()
    for body in re.findall(rb'"((?:[^"\\\n]|\\.)*)"', literals):
        i = 0
        while i < len(body):
            c = body[i : i + 1]
            if c != b"\\":
                out += c
                i += 1
                continue
            e = body[i + 1 : i + 2]
            i += 2
            if e == b"x":
                digits = re.match(rb"[0-9a-fA-F]+", body[i:]).group()
                out.append(int(digits, 16) & 0xFF)
                i += len(digits)
            elif e in b"01234567":
                digits = re.match(rb"[0-7]{1,3}", body[i - 1 :]).group()
                out.append(int(digits, 8) & 0xFF)
                i += len(digits) - 1
            else:
                out += {b"n": b"\n", b"t": b"\t", b"r": b"\r"}.get(e, e)
    return bytes(out)


def selector(index: int) -> bytes:
    """The selector byte of the index-th of the 80 combinations (fuzz_checks.h, ChooseCall); the
    variable count changes fastest, so that a few seeds already read variables in every way."""
    variant, edition = index % 5, index // 5 % 4
    answer_version_only, basic_only = index // 20 % 2, index // 40 % 2
    return bytes([edition | answer_version_only << 2 | basic_only << 3 | variant << 4])


def write(folder: pathlib.Path, inputs: set) -> None:
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for index, data in enumerate(sorted(inputs)):
        data = selector(index) + data
        (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)
    print(f"{folder.relative_to(ROOT.parent)}: {len(inputs)} inputs")


def main() -> None:
    terms, variables = set(), set()
    fixture = {}
    for source in sorted(TESTS.glob("*_test.cpp")):
        text = source.read_bytes()
        terms.update(decode(m.group(1)) for m in ROW.finditer(text))
        for m in TABLE_ROW.finditer(text):
            entries = [decode(e) for e in re.findall(LITERAL, m.group(1))]
            variables.add(b"\n".join([decode(m.group(2)), *entries]))
        for m in FIXTURE_ENTRY.finditer(text):
            fixture[int(m.group(1))] = decode(m.group(2))
    terms.discard(b"")
    table = [fixture.get(i, b"") for i in range(max(fixture, default=-1) + 1)]
    for term in terms:
        if b"var" in term.lower() and b"\n" not in term:
            variables.add(b"\n".join([term, *table]))
    write(ROOT / "corpus" / "term", terms)
    write(ROOT / "corpus" / "variables", variables)


if __name__ == "__main__":
    main()
