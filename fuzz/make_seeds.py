#!/usr/bin/env python3
"""Writes the hand-made seeds of the box-opening fuzzer into
fuzz/corpus/box_open: valid box files of every value type plus the usual
kinds of damage. Run it again after changing it; libFuzzer's own finds sit
beside these under hashed names and are left alone."""

import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent / "corpus" / "box_open"


def u32(n):
    return struct.pack("<I", n)


def f64(x):
    return struct.pack("<d", x)


def skey(text):
    b = text.encode()
    return b"\x01" + bytes([len(b)]) + b


def ikey(n):
    return b"\x00" + u32(n)


def frame(key, value=b""):
    body = u32(4 + len(key) + len(value) + 4) + key + value
    return body + u32(zlib.crc32(body))


def string(text):
    b = text.encode()
    return u32(len(b)) + b


# Values, each with its type byte.
NULL = b"\x00"


def integer(n):
    return b"\x01" + f64(float(n))


def double(x):
    return b"\x02" + f64(x)


def boolean(b):
    return b"\x03" + bytes([1 if b else 0])


def text(s):
    return b"\x04" + string(s)


def tag(tag_id, name, color=None):
    fields = b"\x00" + text(tag_id) + b"\x01" + text(name) + b"\x02"
    fields += text(color) if color is not None else NULL
    return b"\x22\x03" + fields


GOLDEN_TAG = bytes.fromhex(
    "1D000000010161220300040100000061010401000000620200B2CD4BEB")
GOLDEN_DELETE = bytes.fromhex("0B0000000101613C8107BD")
assert frame(skey("a"), tag("a", "b")) == GOLDEN_TAG
assert frame(skey("a")) == GOLDEN_DELETE

VALUES = {
    "null": NULL,
    "integer": integer(-42),
    "integer_2_53": integer(2**53),
    "double": double(2.5),
    "double_nan": double(float("nan")),
    "bool": boolean(True),
    "string": text("שלום"),
    "bytes": b"\x05" + u32(3) + b"\x00\x01\xff",
    "integer_list": b"\x06" + u32(2) + f64(1) + f64(-2),
    "double_list": b"\x07" + u32(2) + f64(0.5) + f64(-1e300),
    "bool_list": b"\x08" + u32(3) + b"\x01\x00\x02",
    "string_list": b"\x09" + u32(2) + string("a") + string("ב"),
    "any_list": b"\x0a" + u32(4) + integer(1) + text("x") + NULL + b"\x0a" + u32(0),
    "map": b"\x0b" + u32(2) + text("z") + integer(1) + integer(7) + b"\x0a" + u32(1) + NULL,
    "date_time_utc": b"\x12" + f64(1.7e12) + b"\x01",
    "date_time_local": b"\x12" + f64(0) + b"\x00",
    "date_time_no_flag": b"\x10" + f64(-86400000),
    "tag_with_color": tag("t", "name", "#ff0000"),
}

SEEDS = {
    "empty": b"",
    "string": frame(skey("a"), text("x")),
    "golden_tag": GOLDEN_TAG,
    "golden_tag_deleted": GOLDEN_TAG + GOLDEN_DELETE,
    "integer_key": frame(ikey(0x01020304), NULL),
    "integer_and_string_keys": frame(ikey(0), integer(1)) + frame(ikey(0xFFFFFFFF), NULL)
    + frame(skey(""), text("")) + frame(skey("k" * 255), boolean(False)),
    "truncated_tail": GOLDEN_TAG + frame(skey("b"), text("y"))[:-3],
    "bad_crc": frame(skey("a"), text("x")) + GOLDEN_TAG[:-1] + b"\x00",
    "short_length": frame(skey("a"), text("x")) + u32(7) + b"\x00" * 3,
    "trailing_bytes_after_value": frame(skey("a"), NULL + b"\xff\xff"),
    # Enough overwrites that the fuzzer's own write compacts the box.
    "many_obsolete": b"".join(frame(skey("a"), integer(i)) for i in range(70)),
    "tag_without_name": frame(skey("a"), b"\x22\x01\x00" + text("a")),
}
for name, value in VALUES.items():
    SEEDS["value_" + name] = frame(skey("v"), value)
SEEDS["all_values"] = b"".join(frame(skey(n), v) for n, v in VALUES.items())


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (OUT / f"seed_{name}").write_bytes(data)


if __name__ == "__main__":
    main()
