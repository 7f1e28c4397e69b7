#pragma once
#include <string_view>

// A saved record is declared once, as a table of its fields in file order:
//   #define SOME_FIELDS(X) X(type, name, value in a new record[, more columns])
// BELT_RECORD(SOME_FIELDS) inside the struct declares the members and
// forEachField(record, f), which calls f(name, member) for each of them in
// that order. The file format, the JSON view and the game state all walk a
// record this way, so a new field is one line of its table; what a field
// becomes on disk or in JSON follows from its C++ type.
#define BELT_RECORD_MEMBER(type, name, init, ...) type name = init;
#define BELT_RECORD_VISIT(type, name, init, ...) f(std::string_view(#name), self.name);
#define BELT_RECORD(FIELDS)                            \
    FIELDS(BELT_RECORD_MEMBER)                         \
    template <class Self, class F>                     \
    static void forEachField(Self& self, F&& f) {      \
        FIELDS(BELT_RECORD_VISIT)                      \
    }
