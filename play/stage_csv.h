// The reader of the stage's CSV tables (area tables, enemy lists). Such a
// file is a stream of fields after two header lines; records are made by
// counting fields, not by lines, so a short line continues its record on the
// next line and a long one starts the next record within itself.
#pragma once

#include <cstddef>

// How a field's text is converted and stored in its record.
// Numbers are read as atoi and atof read them, then held within ±1000000
// (a field that reads as NaN gives 0), so no later sum, count or cast of a
// number from a data file can overflow or meet infinity.
enum CsvFieldKind {
    CSV_INT,            // atoi, stored as int
    CSV_DOUBLE,         // atof, stored as double
    CSV_FLOAT,          // atof rounded to single precision, stored as double
    CSV_INT_AS_DOUBLE,  // atoi, stored as double
};

struct CsvField {
    CsvFieldKind kind;
    std::size_t offset;   // offsetof the record's member
};

// Where the records go: rowCount records of rowSize bytes, each filled by
// fieldCount fields in file order.
struct CsvTable {
    void* rows;
    std::size_t rowSize;
    int rowCount;
    const CsvField* fields;
    int fieldCount;
};

// Reads the file into the table from row 0 on; fields converted before the
// end of the file stay stored, rows not reached keep what they held. A file
// that does not open prints "read error\n" and returns -1; else 0.
int ReadStageCsv(const char* path, const CsvTable& table);
// The same, and *rowsReached counts the rows the file put a field into (a
// row cut short by the end counts); 0 when the file does not open.
int ReadStageCsv(const char* path, const CsvTable& table, int* rowsReached);
