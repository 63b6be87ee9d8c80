/*
 * Checks the map text format in both directions. WriteMapFile turns a column count, a row count
 * and the cell texts into CR LF lines, and ReadMapFile hands what it parses to a MapFileReceiver
 * in order. A Recorder turns each call into a short string, so a whole read compares as one list,
 * counts first and then cells. The cases cover line ends, byte order marks, counts outside the
 * sane range, and errors that stop the read after the calls already made.
 */
#include "formats/MapFile.h"

#include "rom/EditorError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records what the reader hands over, in order, as "C48", "R1", "0,0=AF".
class Recorder : public MapFileReceiver {
public:
    // Every call is kept in arrival order, so the tests check the order as well as the values.
    std::vector<std::string> steps;

    void SetColumnCount(std::int32_t columns) override {
        steps.push_back("C" + std::to_string(columns));
    }
    void SetRowCount(std::int32_t rows) override { steps.push_back("R" + std::to_string(rows)); }
    void SetCellText(std::int32_t column, std::int32_t row, std::string_view text) override {
        steps.push_back(std::to_string(column) + "," + std::to_string(row) + "=" +
                        std::string(text));
    }
};

// Each call uses a fresh Recorder, so steps from one read never mix with another's.
std::vector<std::string> Read(const std::string& bytes) {
    Recorder recorder;
    ReadMapFile(bytes, recorder);
    return recorder.steps;
}

using Steps = std::vector<std::string>;

} // namespace

TEST(MapFile, WritesCountsThenCellsColumnByColumnWithCrLf) {
    // Each cell goes out on its own line in the order given, with an empty cell written as an
    // empty line. 2 columns by 2 rows give 2 count lines plus 4 cell lines.
    EXPECT_EQ(WriteMapFile(2, 2, {"0", "1F", "af", ""}), "2\r\n2\r\n0\r\n1F\r\naf\r\n\r\n");
    const std::string zeros = WriteMapFile(48, 1, std::vector<std::string>(48, "0"));
    std::string expected = "48\r\n1\r\n";
    for (int cell = 0; cell < 48; ++cell) {
        expected += "0\r\n";
    }
    EXPECT_EQ(zeros, expected);
}

TEST(MapFile, ReadsWhatItWrites) {
    std::vector<std::string> cells;
    Steps expected{"C48", "R1"};
    for (int cell = 0; cell < 48; ++cell) {
        cells.push_back(cell % 2 == 0 ? "AF" : "0");
        // With one row, cell n is reported as column n of row 0.
        expected.push_back(std::to_string(cell) + ",0=" + cells.back());
    }
    EXPECT_EQ(Read(WriteMapFile(48, 1, cells)), expected);
}

// The cases expect counts to be parsed leniently, allowing leading blanks, a sign and trailing
// text on the line. A count below 1 is raised to 1, and lines beyond the last cell are ignored, as
// with X and then Y for a single cell.
TEST(MapFile, CountsAndCellsFromTheEdgesOfTheFormat) {
    const struct {
        const char* name;
        std::string bytes;
        Steps steps;
    } cases[] = {
        {"LF alone ends a line", "2\n1\nA\nb\n", {"C2", "R1", "0,0=A", "1,0=b"}},
        {"blanks and the rest of a count line",
         " \t\r\n 2 junk 9\r\n\r\n 1\r\nA\r\nB\r\n",
         {"C2", "R1", "0,0=A", "1,0=B"}},
        {"a sign is allowed", "+1\r\n1\r\nC\r\n", {"C1", "R1", "0,0=C"}},
        {"counts below 1 become 1", "0\r\n-7\r\nX\r\nY\r\n", {"C1", "R1", "0,0=X"}},
        {"an empty file gives one empty cell", "", {"C1", "R1", "0,0="}},
        {"missing cells read as empty", "3\r\n1\r\nA\r\n", {"C3", "R1", "0,0=A", "1,0=", "2,0="}},
        {"the last line needs no line end", "1\r\n1\r\n7F", {"C1", "R1", "0,0=7F"}},
        {"blanks inside a cell are kept", "1\r\n1\r\n A \r\n", {"C1", "R1", "0,0= A "}},
        {"a lone CR ends a line", "1\r\n1\r\nA\rB\r\n", {"C1", "R1", "0,0=A"}},
        {"rows within a column",
         "2\r\n2\r\na\r\nb\r\nc\r\nd\r\n",
         {"C2", "R2", "0,0=a", "0,1=b", "1,0=c", "1,1=d"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.bytes), c.steps) << c.name;
    }
}

TEST(MapFile, ReadsEveryLineEndAfterAByteOrderMark) {
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"CR LF", "2\r\n1\r\nA\r\nB\r\n"},
        {"LF", "2\n1\nA\nB\n"},
        {"lone CR", "2\r1\rA\rB\r"},
        {"mixed", "2\r1\nA\r\nB"},
        {"a lone CR ends the last line", "2\r\n1\r\nA\r\nB\r"},
        {"blanks after a count", "2 \r1\t\rA\rB"},
    };
    // Every variant must give the same four calls with zero, one or two marks in front, so a
    // repeated mark at the start is skipped as well.
    const Steps expected{"C2", "R1", "0,0=A", "1,0=B"};
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.bytes), expected) << c.name;
        EXPECT_EQ(Read(mark + c.bytes), expected) << c.name << " after a mark";
        EXPECT_EQ(Read(mark + mark + c.bytes), expected) << c.name << " after two marks";
    }
    // CR CR LF is a lone CR and then CR LF: two line ends with an empty line between.
    EXPECT_EQ(Read("2\r\n1\r\nA\r\r\nB\r\n"), (Steps{"C2", "R1", "0,0=A", "1,0="}));
    // Only a mark at the very start is one; a cell may hold the character.
    EXPECT_EQ(Read("1\r\n1\r\n" + mark + "A"), (Steps{"C1", "R1", "0,0=" + mark + "A"}));
}

TEST(MapFile, ACellWritesOnlyItsFirstLine) {
    // Only the text up to a cell's first line end is written, so "\nG" writes an empty line. Each
    // cell still takes exactly one line.
    EXPECT_EQ(WriteMapFile(4, 1, {"A\r\nB", "C\rD", "E\nF", "\nG"}),
              "4\r\n1\r\nA\r\nC\r\nE\r\n\r\n");
}

TEST(MapFile, ALongCellLineComesWhole) {
    // The cell is 100000 bytes long and must come back whole.
    const std::string line(100000, 'A');
    EXPECT_EQ(Read("1\r\n1\r\n" + line + "\r\n"), (Steps{"C1", "R1", "0,0=" + line}));
}

// The column count is checked against 4096 on its own before the rows are read, so 5000 fails with
// nothing set. The product is checked only after the column call, so 100 by 100, which is 10000,
// fails with C100 already recorded.
TEST(MapFile, ABadCountStopsWithWhatWasSetBeforeIt) {
    const struct {
        const char* name;
        std::string bytes;
        Steps before;
        const char* message;
    } cases[] = {
        {"letters", "abc\r\n1\r\n", {}, "Invalid numeric input"},
        {"digits then letters", "48abc\r\n1\r\n", {}, "Invalid numeric input"},
        {"a sign alone", "-\r\n", {}, "Invalid numeric input"},
        {"two signs", "++4\r\n", {}, "Invalid numeric input"},
        {"beyond 32 bits", "99999999999\r\n1\r\n", {}, "Invalid numeric input"},
        {"a bad row count", "48\r\nxyz\r\n", {"C48"}, "Invalid numeric input"},
        {"binary junk", std::string("\x01\xFF\xFE\x00\x7F", 5), {}, "Invalid numeric input"},
        {"too many columns",
         "5000\r\n1\r\n",
         {},
         "The map file asks for a table larger than 4096 cells"},
        {"too many cells",
         "100\r\n100\r\n",
         {"C100"},
         "The map file asks for a table larger than 4096 cells"},
        {"a product beyond 32 bits",
         "2000000000\r\n",
         {},
         "The map file asks for a table larger than 4096 cells"},
    };
    // Each case checks both the message and the calls made before the error. For example, a bad
    // row count still leaves C48 recorded.
    for (const auto& c : cases) {
        Recorder recorder;
        try {
            ReadMapFile(c.bytes, recorder);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EditorError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
        EXPECT_EQ(recorder.steps, c.before) << c.name;
    }
}

// 64 by 64 is exactly 4096 cells, the limit itself. The read gives two count steps plus 4096 empty
// cell steps, and the last is at column 63, row 63.
TEST(MapFile, TheLargestSaneTableIsRead) {
    const Steps steps = Read("64\r\n64\r\n");
    ASSERT_EQ(steps.size(), 2u + 4096u);
    EXPECT_EQ(steps.back(), "63,63=");
}
