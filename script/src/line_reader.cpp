/*
 * Reads a file line by line and returns each line as UTF-8. The byte order mark is dropped from
 * the first line only, and a CR before the LF is cut. A last line that ends the file without an LF
 * keeps its CR, because getline has then set end of file. A line that passes IsValidUtf8 is kept
 * as read; any other line is taken as Windows-1252 and rebuilt byte by byte from the table of high
 * code points.
 */
#include "abacor/script/line_reader.h"

#include <array>
#include <cstdint>

namespace abacor {

namespace {

// Unicode code points of the bytes 0x80 to 0xFF in Windows-1252. Only 0x80 to 0x9F differ from
// Latin-1; the undefined 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their own number.
constexpr std::array<char16_t, 128> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // 0xB8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // 0xC0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // 0xC8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // 0xD0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // 0xD8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // 0xE0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // 0xE8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // 0xF0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // 0xF8
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string Windows1252ToUtf8(std::string_view text) {
    std::string utf8;
    // Each high byte grows by one or two bytes; the reserve covers half the bytes growing by one,
    // and the string grows further as needed.
    utf8.reserve(text.size() + text.size() / 2);
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            utf8 += byte;
            continue;
        }
        // The table starts at 0x80 and holds no point below 0x80, so a high byte never stays one
        // byte: 0xE9 gives 0x00E9, written C3 A9, and 0x80 gives 0x20AC, written E2 82 AC.
        const char16_t point = kWindows1252High[code - 0x80];
        if (point < 0x800) {
            utf8 += static_cast<char>(0xC0 | (point >> 6));
        } else {
            utf8 += static_cast<char>(0xE0 | (point >> 12));
            utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (point & 0x3F));
    }
    return utf8;
}

// Walks the text sequence by sequence: the lead byte fixes the length and the first bits of the
// point, and each continuation byte must be 10xxxxxx and adds six bits.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t point = 0;
        std::uint32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
            smallest = 0x10000;
        } else {
            // A continuation byte in lead position, or a lead of 0xF8 or above, fails.
            return false;
        }
        // A sequence cut off by the end of the text fails; i < size keeps the subtraction from
        // wrapping.
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Rejects overlong forms such as C0 80 for 0, surrogates such as ED A0 80 for 0xD800, and
        // points beyond 0x10FFFF.
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

LineReader::LineReader(const std::filesystem::path& fileName)
    : m_file(fileName, std::ios::in | std::ios::binary) {}

// Returns false, with `line` empty, when the file is not open or holds no more lines; m_raw keeps
// its room from line to line.
bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (!m_file.is_open() || !std::getline(m_file, m_raw)) return false;
    ++m_lineNumber;
    std::string_view raw = m_raw;
    if (m_atStart) {
        m_atStart = false;
        if (raw.starts_with(kByteOrderMark)) raw.remove_prefix(kByteOrderMark.size());
    }
    // getline stops at the LF; the CR of a CR LF is the one character it leaves behind.
    if (raw.ends_with('\r') && !m_file.eof()) raw.remove_suffix(1);
    if (IsValidUtf8(raw))
        line.assign(raw);
    else
        line = Windows1252ToUtf8(raw);
    return true;
}

}  // namespace abacor
