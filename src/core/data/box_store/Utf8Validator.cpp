#include "Utf8Validator.h"

#include <cstring>

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define TUNEVAULT_UTF8_SSSE3 1
#include <immintrin.h>
#endif

bool Utf8Validator::isValidScalar(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *const end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        if (lead < 0xC2)
            return false; // a continuation byte, or an overlong two-byte form
        if (lead < 0xE0) {
            if (end - p < 2 || (p[1] & 0xC0) != 0x80)
                return false;
            p += 2;
            continue;
        }
        if (lead < 0xF0) {
            if (end - p < 3)
                return false;
            // E0 needs A0..BF (else overlong), ED 80..9F (else a surrogate).
            const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned high = lead == 0xED ? 0x9F : 0xBF;
            if (p[1] < low || p[1] > high || (p[2] & 0xC0) != 0x80)
                return false;
            p += 3;
            continue;
        }
        if (lead > 0xF4 || end - p < 4)
            return false;
        // F0 needs 90..BF (else overlong), F4 80..8F (else above U+10FFFF).
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        if (p[1] < low || p[1] > high || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80)
            return false;
        p += 4;
    }
    return true;
}

#ifdef TUNEVAULT_UTF8_SSSE3

namespace {

// Each table sets one bit per kind of error a pair of bytes can show; a
// pair is wrong where the bits of its first byte's high nibble, its first
// byte's low nibble and its second byte's high nibble all agree.
constexpr quint8 kTooShort = 1 << 0;  // a lead byte not followed by a continuation
constexpr quint8 kTooLong = 1 << 1;   // ASCII followed by a continuation
constexpr quint8 kOverlong3 = 1 << 2; // E0 80..9F
constexpr quint8 kTooLarge = 1 << 3;  // F4 90..BF, F5..FF
constexpr quint8 kSurrogate = 1 << 4; // ED A0..BF
constexpr quint8 kOverlong2 = 1 << 5; // C0, C1
constexpr quint8 kTooLarge1000 = 1 << 6;
constexpr quint8 kOverlong4 = 1 << 6; // F0 80..8F
constexpr quint8 kTwoConts = 1 << 7;  // a continuation after a continuation (checked by length)
constexpr quint8 kCarry = kTooShort | kTooLong | kTwoConts;

__attribute__((target("ssse3"))) inline __m128i
table(quint8 a0, quint8 a1, quint8 a2, quint8 a3, quint8 a4, quint8 a5, quint8 a6, quint8 a7,
      quint8 a8, quint8 a9, quint8 a10, quint8 a11, quint8 a12, quint8 a13, quint8 a14, quint8 a15)
{
    return _mm_setr_epi8(static_cast<char>(a0), static_cast<char>(a1), static_cast<char>(a2),
                         static_cast<char>(a3), static_cast<char>(a4), static_cast<char>(a5),
                         static_cast<char>(a6), static_cast<char>(a7), static_cast<char>(a8),
                         static_cast<char>(a9), static_cast<char>(a10), static_cast<char>(a11),
                         static_cast<char>(a12), static_cast<char>(a13), static_cast<char>(a14),
                         static_cast<char>(a15));
}

struct Ssse3Checker
{
    __m128i error;
    __m128i previous;
    __m128i previousIncomplete;
    __m128i firstHigh;
    __m128i firstLow;
    __m128i secondHigh;
    __m128i incompleteAbove;

    __attribute__((target("ssse3"))) Ssse3Checker()
        : error(_mm_setzero_si128())
        , previous(_mm_setzero_si128())
        , previousIncomplete(_mm_setzero_si128())
        , firstHigh(table(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
                          kTooLong, kTwoConts, kTwoConts, kTwoConts, kTwoConts,
                          kTooShort | kOverlong2, kTooShort, kTooShort | kOverlong3 | kSurrogate,
                          kTooShort | kTooLarge | kTooLarge1000 | kOverlong4))
        , firstLow(table(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry,
                         kCarry, kCarry | kTooLarge, kCarry | kTooLarge | kTooLarge1000,
                         kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                         kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                         kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                         kCarry | kTooLarge | kTooLarge1000,
                         kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
                         kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000))
        , secondHigh(
              table(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                    kTooShort,
                    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
                    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
                    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
                    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge, kTooShort,
                    kTooShort, kTooShort, kTooShort))
        // A block whose last three bytes start a sequence the next block
        // must finish.
        , incompleteAbove(table(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                0xFF, 0xFF, 0xF0 - 1, 0xE0 - 1, 0xC0 - 1))
    {
    }

    __attribute__((target("ssse3"))) static __m128i high(__m128i v)
    {
        return _mm_and_si128(_mm_srli_epi16(v, 4), _mm_set1_epi8(0x0F));
    }

    __attribute__((target("ssse3"))) void add(__m128i input)
    {
        if (_mm_movemask_epi8(input) == 0) {
            // ASCII only: fine, unless the block before left a sequence open.
            error = _mm_or_si128(error, previousIncomplete);
            previous = input;
            previousIncomplete = _mm_setzero_si128();
            return;
        }
        const __m128i prev1 = _mm_alignr_epi8(input, previous, 15);
        const __m128i lowNibble = _mm_and_si128(prev1, _mm_set1_epi8(0x0F));
        const __m128i special =
            _mm_and_si128(_mm_and_si128(_mm_shuffle_epi8(firstHigh, high(prev1)),
                                        _mm_shuffle_epi8(firstLow, lowNibble)),
                          _mm_shuffle_epi8(secondHigh, high(input)));
        // The second and third continuation bytes, which the pair tables
        // cannot see: where the byte two back starts three bytes or more, or
        // the byte three back four.
        const __m128i prev2 = _mm_alignr_epi8(input, previous, 14);
        const __m128i prev3 = _mm_alignr_epi8(input, previous, 13);
        const __m128i third = _mm_subs_epu8(prev2, _mm_set1_epi8(static_cast<char>(0xE0 - 0x80)));
        const __m128i fourth = _mm_subs_epu8(prev3, _mm_set1_epi8(static_cast<char>(0xF0 - 0x80)));
        const __m128i must23 =
            _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(static_cast<char>(0x80)));
        error = _mm_or_si128(error, _mm_xor_si128(must23, special));
        previousIncomplete = _mm_subs_epu8(input, incompleteAbove);
        previous = input;
    }

    __attribute__((target("ssse3"))) bool valid() const
    {
        const __m128i all = _mm_or_si128(error, previousIncomplete);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(all, _mm_setzero_si128())) == 0xFFFF;
    }
};

__attribute__((target("ssse3"))) bool isValidSsse3(QByteArrayView bytes)
{
    Ssse3Checker checker;
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left >= 16) {
        checker.add(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
        p += 16;
        left -= 16;
    }
    if (left > 0) {
        // The tail, padded with zeros: a sequence cut short meets a zero
        // byte, which no sequence may continue with.
        alignas(16) char tail[16] = {};
        std::memcpy(tail, p, static_cast<size_t>(left));
        checker.add(_mm_load_si128(reinterpret_cast<const __m128i *>(tail)));
    }
    return checker.valid();
}

bool hasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

} // namespace

bool Utf8Validator::isValid(QByteArrayView bytes)
{
    // Short strings (keys, titles) are done before the vector set-up pays.
    if (bytes.size() < 32 || !hasSsse3())
        return isValidScalar(bytes);
    return isValidSsse3(bytes);
}

#else

bool Utf8Validator::isValid(QByteArrayView bytes)
{
    return isValidScalar(bytes);
}

#endif
