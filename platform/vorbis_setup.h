// What a Vorbis stream's codebooks will make libvorbis allocate, read from
// its setup header before libvorbis sees it. libvorbis sizes its tables by
// the entries each codebook declares, and a few bits declare millions: a
// file of a few hundred bytes can ask for gigabytes, or for a sort buffer on
// the stack larger than the stack. Free of SDL and of files, so tests can
// drive it.
#pragma once

#include <cstddef>
#include <vector>

// The cost of the tables one setup header declares (the whole packet, from
// its "\x05vorbis"), in table entries: every codebook's entries, for one
// with a lookup table its entries times its dimensions as well, and for
// every residue a map of its classifications to the power of its
// classbook's dimensions, times those dimensions. Counting stops once the
// cost passes `limit`, so a header that declares billions is not walked
// through; the result is then above the limit. A header cut short, or one
// libvorbis would refuse, counts what it declared before that point.
long long SetupHeaderCost(const unsigned char* packet, size_t bytes, long long limit);

// The cost of every Vorbis setup header in an Ogg file, summed over all its
// chained links and streams (opening a chained file unpacks every link's
// codebooks at once), with the same early stop.
long long OggCodebookCost(const std::vector<unsigned char>& file, long long limit);
