// The kit's data files: whole-file reads by byte and by line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/kit_test_util.h"

namespace {

class KitFiles : public kittest::OffscreenKit {
protected:
    // Open writes the content in binary mode so every "\r\n" reaches the file unchanged, then
    // opens it with FileRead_open. It returns 0 if the temp file cannot be created, which is the
    // same value a failed open gives, so callers treat both alike.
    int Open(const std::string& name, const std::string& content) {
        std::string path = temp.File(name);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 0;
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        return FileRead_open(path.c_str(), 0);
    }
};

// No text table comes near the bound: one past it is no table.
TEST_F(KitFiles, AFileLargerThanTheBoundDoesNotOpen) {
    // A file of exactly FILE_READ_LIMIT bytes still opens. One extra byte makes the open return 0,
    // and the test checks that its path is logged.
    std::string content(FILE_READ_LIMIT, 'a');
    EXPECT_GT(Open("limit.csv", content), 0);
    content.push_back('a');
    EXPECT_EQ(Open("over.csv", content), 0);
    // failedLoads holds only the over-limit path, so the open that succeeded logged nothing.
    EXPECT_EQ(HostLog().failedLoads, std::vector<std::string>{temp.File("over.csv")});
}

TEST_F(KitFiles, GetsEndsLinesAtCrLfOnly) {
    // Traced: "one,1\r\n" gives 5, "two,2\nthree\r\n" gives 11, the bare "\r\n" gives 0, and
    // "last" gives 4 at the end of the file.
    int file = Open("a.csv", "one,1\r\ntwo,2\nthree\r\n\r\nlast");
    ASSERT_GT(file, 0);
    char buffer[64];
    EXPECT_EQ(FileRead_gets(buffer, 64, file), 5);
    EXPECT_STREQ(buffer, "one,1");
    EXPECT_EQ(FileRead_gets(buffer, 64, file), 11);   // a lone LF stays in the line
    EXPECT_STREQ(buffer, "two,2\nthree");
    EXPECT_EQ(FileRead_gets(buffer, 64, file), 0);   // an empty line
    EXPECT_STREQ(buffer, "");
    // eof is still zero here because "last" remains. It turns nonzero only once the unterminated
    // final line is consumed, and after that gets returns -1.
    EXPECT_EQ(FileRead_eof(file), 0);
    EXPECT_EQ(FileRead_gets(buffer, 64, file), 4);   // the last line has no end
    EXPECT_STREQ(buffer, "last");
    EXPECT_NE(FileRead_eof(file), 0);
    EXPECT_EQ(FileRead_gets(buffer, 64, file), -1);
    EXPECT_EQ(FileRead_close(file), 0);
}

TEST_F(KitFiles, FinalLineEndGivesNoExtraLine) {
    // The trailing CRLF is consumed together with "x", so eof is already set and the next read
    // gives -1 rather than an empty line.
    int file = Open("b.csv", "x\r\n");
    char buffer[8];
    EXPECT_EQ(FileRead_gets(buffer, 8, file), 1);
    EXPECT_NE(FileRead_eof(file), 0);
    EXPECT_EQ(FileRead_gets(buffer, 8, file), -1);
    // An empty file still opens with a positive handle and is at eof at once, so both gets and
    // getc return -1.
    int empty = Open("empty.csv", "");
    ASSERT_GT(empty, 0);
    EXPECT_NE(FileRead_eof(empty), 0);
    EXPECT_EQ(FileRead_gets(buffer, 8, empty), -1);
    EXPECT_EQ(FileRead_getc(empty), -1);
}

TEST_F(KitFiles, LongLineLeavesTheRestForTheNextRead) {
    // A buffer of 5 holds 4 bytes and the terminator, so gets returns at most size-1 bytes and
    // leaves the rest of the line for the next call.
    int file = Open("c.txt", "abcdefghij\r\nk\r\n");
    char buffer[5];
    EXPECT_EQ(FileRead_gets(buffer, 5, file), 4);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(FileRead_gets(buffer, 5, file), 4);
    EXPECT_STREQ(buffer, "efgh");
    EXPECT_EQ(FileRead_gets(buffer, 5, file), 2);   // "ij" and its line end
    EXPECT_STREQ(buffer, "ij");
    EXPECT_EQ(FileRead_gets(buffer, 5, file), 1);
    EXPECT_STREQ(buffer, "k");
    EXPECT_EQ(FileRead_gets(buffer, 5, file), -1);
}

TEST_F(KitFiles, LineOfExactlyTheBufferTakesItsLineEnd) {
    // "abcd" fills the buffer exactly, and the CRLF right after it is consumed with it, so the
    // next read gives "ef" and not an empty line.
    int file = Open("d.txt", "abcd\r\nef");
    char buffer[5];
    EXPECT_EQ(FileRead_gets(buffer, 5, file), 4);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(FileRead_gets(buffer, 5, file), 2);
    EXPECT_STREQ(buffer, "ef");
}

TEST_F(KitFiles, LoneCrAndLfAreData) {
    // Only "\r\n" ends a line. The first line is the 7 bytes "a\rb\nc\n\r", where the last "\r" is
    // the one before the real "\r\n".
    int file = Open("e.txt", "a\rb\nc\n\r\r\nd");
    char buffer[16];
    EXPECT_EQ(FileRead_gets(buffer, 16, file), 7);
    EXPECT_STREQ(buffer, "a\rb\nc\n\r");
    EXPECT_EQ(FileRead_gets(buffer, 16, file), 1);
    EXPECT_STREQ(buffer, "d");
}

TEST_F(KitFiles, GetcReadsBytesThenMinusOne) {
    // getc returns bytes as values 0..255, so 0xFF reads as 255 and -1 stays free to mean end of
    // file.
    int file = Open("f.bin", std::string("\x00\xff" "A", 3));
    ASSERT_GT(file, 0);
    EXPECT_EQ(FileRead_getc(file), 0);
    EXPECT_EQ(FileRead_getc(file), 255);
    EXPECT_EQ(FileRead_eof(file), 0);
    EXPECT_EQ(FileRead_getc(file), 'A');
    // eof turns nonzero as soon as the last byte is read, before getc ever returns -1.
    EXPECT_NE(FileRead_eof(file), 0);
    EXPECT_EQ(FileRead_getc(file), -1);
}

TEST_F(KitFiles, MissingFileGivesZeroAndIsLogged) {
    std::string path = temp.File("missing.csv");
    EXPECT_EQ(FileRead_open(path.c_str(), 0), 0);
    ASSERT_FALSE(HostLog().failedLoads.empty());
    EXPECT_EQ(HostLog().failedLoads.back(), path);
    EXPECT_EQ(FileRead_open(temp.File("").c_str(), 0), 0);   // a folder
}

TEST_F(KitFiles, BadAndClosedHandlesAreHarmless) {
    char buffer[8] = "zz";
    // For handle 0 (the failed-open value), a negative handle and one never issued, each call
    // returns its failure value and eof reports end.
    for (int handle : {0, -1, 999}) {
        EXPECT_EQ(FileRead_getc(handle), -1);
        EXPECT_EQ(FileRead_gets(buffer, 8, handle), -1);
        EXPECT_NE(FileRead_eof(handle), 0);
        EXPECT_EQ(FileRead_close(handle), -1);
    }
    // Two open handles differ. Closing one makes it act like a bad handle, including a second
    // close returning -1, while the other stays readable from its first byte.
    int file = Open("g.txt", "abc");
    int other = Open("h.txt", "xyz");
    ASSERT_GT(file, 0);
    ASSERT_GT(other, 0);
    EXPECT_NE(file, other);
    EXPECT_EQ(FileRead_close(file), 0);
    EXPECT_EQ(FileRead_getc(file), -1);
    EXPECT_EQ(FileRead_close(file), -1);
    EXPECT_EQ(FileRead_getc(other), 'x');
}

}  // namespace
