#pragma once
// Reads a text file line by line, as UTF-8 whatever the file was written in. Holds the file open
// for as long as the reader lives, so one reading opens and closes it exactly once.

#include <filesystem>
#include <fstream>
#include <string>

namespace abacor {

// A line ends at CR LF or at a lone LF; any other CR is part of the line, and a line of any length
// comes back whole. A line that is valid UTF-8 is taken as it is; any other line is read as
// Windows-1252, one character per byte, so older project files keep their accented letters.
// A UTF-8 byte-order mark at the start of the file is dropped.
class LineReader {
public:
    // Opens the file for reading; IsOpen tells whether that worked.
    explicit LineReader(const std::filesystem::path& fileName);

    bool IsOpen() const { return m_file.is_open(); }

    // Reads the next line into `line`. False at the end of the file, on a read error or when the
    // file is not open; `line` is then empty.
    bool ReadLine(std::string& line);

    // The number of the last line read, counted from 1 at the start of the file; 0 before the
    // first. Messages about a line name it by this number, as an editor shows it.
    int LineNumber() const { return m_lineNumber; }

private:
    std::ifstream m_file;
    std::string m_raw;  // kept between calls so that its capacity is reused
    bool m_atStart = true;
    int m_lineNumber = 0;
};

// The UTF-8 form of a Windows-1252 text: every byte is one character. The five bytes that
// Windows-1252 leaves undefined stand for the control characters of the same number.
std::string Windows1252ToUtf8(std::string_view text);

// True when the text is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace abacor
