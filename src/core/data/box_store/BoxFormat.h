#pragma once

// The byte layout of a box file, shared by everything that reads or writes
// one. docs/box-format.md describes the format in prose with a worked
// example; this header is its single source in code. Files written by
// earlier runs must keep opening, so none of these values may change.

#include <QtGlobal>

namespace BoxFormat {

// A box's data file is a sequence of frames with no file header and nothing
// between them:
//
//   length  u32 LE   size of the whole frame, this field and the CRC included
//   key     k bytes  (below)
//   value   L-8-k    (below); zero bytes in a deletion frame
//   crc     u32 LE   CRC-32 over the frame's first L-4 bytes
//
// The smallest frame that can hold anything is a length and a CRC.
inline constexpr qsizetype kLengthSize = 4;
inline constexpr qsizetype kCrcSize = 4;
inline constexpr quint32 kMinFrameLength = kLengthSize + kCrcSize;

// Key encoding: a kind byte, then the key.
inline constexpr quint8 kKeyInteger = 0; // then u32 LE
inline constexpr quint8 kKeyString = 1;  // then u8 byte count, then UTF-8
inline constexpr qsizetype kMaxStringKeyBytes = 255;

// Value encoding: a type byte, then the payload. Counts are u32 LE, numbers
// IEEE 754 doubles LE.
enum TypeByte : quint8 {
    kNull = 0,
    kInteger = 1, // stored as a double: exact up to 2^53
    kDouble = 2,
    kBool = 3,
    kString = 4,
    kByteArray = 5,
    kIntegerList = 6,
    kDoubleList = 7,
    kBoolList = 8,
    kStringList = 9,
    kList = 10,
    kMap = 11,
    kRecordReference = 12, // part of the format; never written, not read
    kDateTimeNoFlag = 16,  // never written; read as local time
    kBigInteger = 17,      // part of the format; never written, not read
    kDateTime = 18,        // ms since the epoch as type 1, then a UTC byte
};

// Records take the type bytes from 32 up: type id + 32, ids 0 to 223.
inline constexpr int kRecordTypeOffset = 32;
inline constexpr int kMaxRecordTypeId = 223;

// Compaction runs after a write once obsolete frames exceed both this count
// and this share of the live keys. Both must be exceeded, so small boxes
// are never rewritten for a handful of stale frames.
inline constexpr int kCompactionMinObsolete = 60;
inline constexpr double kCompactionRatio = 0.15;

// Compaction copies frames through a buffer of this size.
inline constexpr qsizetype kCopyBufferSize = 64000;
// A write call starts encoding into a buffer of this size.
inline constexpr qsizetype kInitialWriteBuffer = 4096;

inline constexpr char kDataSuffix[] = ".hive";
inline constexpr char kCompactSuffix[] = ".hivec";
inline constexpr char kLockSuffix[] = ".lock";
// Bytes cut out of a damaged box file are kept in "{name}.damaged-{time}".
inline constexpr char kDamagedSuffix[] = ".damaged-";

} // namespace BoxFormat
